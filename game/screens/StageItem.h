#pragma once
// One stage button of the stage-select screen: its number, its best stars and whether it
// can be played. The screen keeps a page's worth of them and binds each to a stage number
// on every refresh. A locked button shows its number but no stars; a special stage shows
// its marker in place of the number and the stars.
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Button;
class Image;
class Label;
class Sprite;

class StageItem : public Component {
public:
    static void Describe(content::Fields<StageItem>& f);

    // The button's interactable state; the first three star images show only when it is set.
    void SetInteractable(bool b);
    void SetStageIndex(int index);
    void SetSpecial(bool b);
    // The first `count` of the three star images show a full star, the rest an empty one.
    void SetStars(int count);

    Button* GetButton() const { return button; }
    int StageIndex() const { return stageIndex_; }

private:
    Button* button = nullptr;
    Label* stageText = nullptr;
    std::vector<Image*> starImgs;  // the first three are used
    std::shared_ptr<Sprite> fullStar;
    std::shared_ptr<Sprite> emptyStar;
    Node* specialObj = nullptr;
    Node* starRootObj = nullptr;

    int stageIndex_ = 0;
};

}  // namespace kl
