// kitline-video-frames: draws the frames of the game's videos with the game's own run time,
// sprites and font, headless, one PNG a frame, for make-videos.sh to encode.
//   kitline-video-frames splash DIR   the name and a swinging rope, 3 s at 25 frames a second
//   kitline-video-frames still DIR    one picture: the name over the cat
//   kitline-video-frames ending DIR   the man carrying the cat home, 6 s at 25 frames a second
// Frames are DIR/frame-0001.png and on, 540 x 960 pixels.
#include "engine/log/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kRate = 25;
constexpr float kPi = 3.14159265f;
const kl::Color kSky{0.55f, 0.80f, 0.95f, 1};
const kl::Color kInk{0.176f, 0.165f, 0.196f, 1};

// A line of text in the game's display face, rasterised once with SDL_ttf and drawn centred
// on its node.
class Caption : public kl::Component, public kl::Drawable {
public:
    Caption(std::string text, int points) : text_(std::move(text)), points_(points) {}

    kl::Layer DrawLayer() const override { return kl::Layer::World; }
    int SortOrder() const override { return 100; }
    void Draw(kl::Renderer& renderer, const kl::View& view) override {
        if (!texture_) Rasterise(renderer);
        if (!texture_) return;
        kl::Vec2 centre = view.ToScreen(GetNode().Position());
        float w = static_cast<float>(texture_->Width());
        float h = static_cast<float>(texture_->Height());
        renderer.DrawTexture(*texture_, {centre.x - w / 2, centre.y - h / 2, w, h}, {1, 1, 1, 1});
    }

private:
    void Rasterise(kl::Renderer& renderer) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        TTF_Font* font = TTF_OpenFont(FontFile().c_str(), points_);
        if (font == nullptr) {
            kl::log::Error("video frames: no font: {}", TTF_GetError());
            return;
        }
        SDL_Color ink{45, 42, 50, 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text_.c_str(), ink);
        TTF_CloseFont(font);
        if (surface == nullptr) return;
        texture_ = renderer.CreateTexture(*surface);
        SDL_FreeSurface(surface);
    }
    static std::string FontFile() {
        for (const char* file : {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
            if (std::filesystem::exists(file)) return file;
        return "DejaVuSans-Bold.ttf";
    }

    std::string text_;
    int points_;
    std::unique_ptr<kl::Texture> texture_;
};

class Film {
public:
    Film() : runtime_(kl::RuntimeOptions{kl::Display::Headless, kWidth, kHeight}) {
        kl::Node& eye = Scene().CreateNode("camera");
        eye.SetPosition({0, 9.5f, 0});
        auto& camera = eye.Add<kl::Camera>();
        camera.SetBackground(true, kSky);
    }

    kl::Scene& Scene() { return runtime_.GetScene(); }

    kl::Node& Sprite(const std::string& name, kl::Vec3 at, float scale, int order = 0, kl::Node* parent = nullptr) {
        kl::Node& node = Scene().CreateNode(name, parent);
        node.SetLocalPosition(at);
        node.SetLocalScale({scale, scale, 1});
        auto& sprite = node.Add<kl::SpriteRenderer>();
        sprite.SetSprite(runtime_.GetAssets().Load<kl::Sprite>("sprites/" + name + ".svg"));
        sprite.SetSortOrder(order);
        return node;
    }

    void Text(const std::string& text, kl::Vec3 at, int points) {
        Scene().CreateNode("caption").SetPosition(at);
        Scene().Root(Scene().RootCount() - 1).Add<Caption>(text, points);
    }

    // Runs `frames` frames, posing the scene before each, and saves every one.
    bool Shoot(const std::filesystem::path& dir, int frames, const std::function<void(float)>& pose) {
        for (int i = 0; i < frames; ++i) {
            pose(static_cast<float>(i) / kRate);
            runtime_.StepFrame(1.0f / kRate);
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", i + 1);
            if (!runtime_.GetRenderer().SaveScreenshot(dir / name)) return false;
        }
        return true;
    }

private:
    kl::Runtime runtime_;
};

// The rope of the title: links from an anchor, the man at its end, swinging as a pendulum.
struct SwingingRope {
    SwingingRope(Film& film, kl::Vec3 anchor) {
        film.Sprite("anchor", anchor, 2.5f, 2);
        pivot = &film.Scene().CreateNode("pivot");
        pivot->SetPosition(anchor);
        for (int i = 0; i < 5; ++i) film.Sprite("rope-link", {0, -0.35f - 0.6f * static_cast<float>(i), 0}, 2.5f, 1, pivot);
        film.Sprite("man", {0, -3.6f, 0}, 2.5f, 3, pivot);
    }
    void Pose(float seconds) { pivot->SetEulerAngles({0, 0, 28 * std::sin(2 * kPi * seconds / 1.5f)}); }
    kl::Node* pivot;
};

bool Splash(const std::filesystem::path& dir) {
    Film film;
    film.Sprite("background", {0, 9.5f, 0}, 1.0f, -10);
    film.Text("kitline", {0, 13.2f, 0}, 88);
    SwingingRope rope(film, {0, 11.2f, 0});
    film.Sprite("cat", {1.6f, 5.6f, 0}, 2.5f, 2);
    return film.Shoot(dir, 3 * kRate, [&](float t) { rope.Pose(t); });
}

bool Still(const std::filesystem::path& dir) {
    Film film;
    film.Sprite("background", {0, 9.5f, 0}, 1.0f, -10);
    film.Text("kitline", {0, 12.2f, 0}, 88);
    film.Sprite("cat", {0, 8.6f, 0}, 4.0f, 2);
    return film.Shoot(dir, 1, [](float) {});
}

bool Ending(const std::filesystem::path& dir) {
    Film film;
    film.Sprite("background", {0, 9.5f, 0}, 1.0f, -10);
    for (int i = -3; i <= 3; ++i) film.Sprite("plate", {1.0f * static_cast<float>(i), 5.3f, 0}, 1.0f, 1);
    // Home: a block of wall with the goal's flag above its door.
    film.Sprite("wall", {1.9f, 6.35f, 0}, 2.6f, 1);
    film.Sprite("goal", {1.9f, 7.9f, 0}, 1.4f, 2);
    film.Text("Home at last", {0, 12.8f, 0}, 56);
    kl::Node& walker = film.Scene().CreateNode("walker");
    film.Sprite("man", {0, 0, 0}, 2.2f, 3, &walker);
    film.Sprite("cat", {0, 0.95f, 0}, 1.6f, 4, &walker);
    constexpr float kDoor = 0.6f;
    return film.Shoot(dir, 6 * kRate, [&](float t) {
        // He walks in from the left and stops at the door, bobbing with each step.
        float x = std::min(-3.2f + 0.9f * t, kDoor);
        bool walking = x < kDoor;
        float step = std::sin(2 * kPi * t * 1.6f);
        walker.SetPosition({x, 6.2f + (walking ? 0.08f * std::abs(step) : 0), 0});
        walker.SetEulerAngles({0, 0, walking ? 5 * step : 0});
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kitline-video-frames splash|still|ending DIR\n");
        return 2;
    }
    std::string what = argv[1];
    std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    bool done = what == "splash" ? Splash(dir) : what == "still" ? Still(dir) : what == "ending" ? Ending(dir) : false;
    if (!done) std::fprintf(stderr, "kitline-video-frames: could not make %s\n", what.c_str());
    return done ? 0 : 1;
}
