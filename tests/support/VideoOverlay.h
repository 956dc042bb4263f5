#pragma once
// A video overlay built in code as the scene's content has it: a node (inactive at start)
// with the image, the player drawing into a render texture the image shows, and the
// overlay component on a node of its own.
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/VideoManager.h"

#include <memory>

namespace kl::test_data {

struct VideoOverlay {
    explicit VideoOverlay(Scene& scene)
        : imageObject(scene.CreateNode("videoImage")),
          image(imageObject.Add<RawImage>()),
          player(scene.CreateNode("videoPlayer").Add<VideoPlayer>()),
          overlay(MakeOverlay(scene, player, image, imageObject)) {}

    static VideoManager& MakeOverlay(Scene& scene, VideoPlayer& player, RawImage& image, Node& imageObject) {
        imageObject.SetActive(false);
        player.SetTargetTexture(std::make_shared<RenderTexture>(54, 96));
        return scene.CreateNode("videoManager").Add<VideoManager>(&player, &image);
    }

    Node& imageObject;
    RawImage& image;
    VideoPlayer& player;
    VideoManager& overlay;
};

}  // namespace kl::test_data
