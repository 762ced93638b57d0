#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using Pixel = SdlRenderer::Pixel;

// On a 200 x 200 picture: a 100 x 100 mask in the middle (50..150) holding a red bar 200 wide across it, and
// after it, outside the mask, a green square in the lower-left corner. The bar shows only inside the mask;
// the square, drawn after the clipped bar, is not clipped.
TEST(DrawClip, TheRendererCutsMaskedGraphicsToTheMaskAndNothingElse) {
    World world;
    Screen::Of(world).SetSize(200, 200);
    std::string error;
    const std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(200, 200, error);
    ASSERT_NE(renderer, nullptr) << error;

    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& mask = world.CreateObject("Mask", &canvas);
    mask.AddComponent<RectTransform>().size = {100, 100};
    mask.AddComponent<RectMask2D>();
    auto& bar = world.CreateObject("Bar", &mask);
    bar.AddComponent<RectTransform>().size = {200, 40};
    bar.AddComponent<Image>().color = {1, 0, 0, 1};
    auto& square = world.CreateObject("Square", &canvas);
    auto& squareRect = square.AddComponent<RectTransform>();
    squareRect.SetAnchor({0, 0});
    squareRect.pivot = {0, 0};
    squareRect.size = {40, 40};
    square.AddComponent<Image>().color = {0, 1, 0, 1};

    renderer->Draw(world);
    const auto at = [&](int x, int y) { return renderer->ReadPixel(x, 199 - y); };
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    const Pixel black{0, 0, 0, 255};
    EXPECT_EQ(at(100, 100), red);
    EXPECT_EQ(at(51, 100), red);
    EXPECT_EQ(at(148, 100), red);
    EXPECT_EQ(at(48, 100), black);  // the bar goes on here, but the mask ends
    EXPECT_EQ(at(152, 100), black);
    EXPECT_EQ(at(10, 10), green);
    EXPECT_EQ(at(38, 38), green);

    // Without the mask the whole bar shows.
    mask.GetComponent<RectMask2D>()->SetEnabled(false);
    renderer->Draw(world);
    EXPECT_EQ(at(10, 100), red);
}

}  // namespace
}  // namespace Engine
