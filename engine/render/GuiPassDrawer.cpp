/*
 * Replays recorded GUI commands, in order, into an ImGui draw list. Each command pushes its clip
 * rectangle, appends its picture or label, has its new vertices moved by its matrix, and pops the
 * clip again. Pictures are looked up by name through UiPictures, and their scale mode changes
 * either the drawn rectangle or the texture coordinates.
 */
#include "engine/render/GuiPassDrawer.h"

#include "engine/render/UiPictures.h"

#include <algorithm>

namespace engine {

void GuiPassDrawer::draw(const std::vector<GuiCommand>& commands, ImDrawList& list) {
    for (const GuiCommand& c : commands) {
        if (c.clip.width <= 0.0f || c.clip.height <= 0.0f) continue;
        list.PushClipRect({c.clip.x, c.clip.y}, {c.clip.xMax(), c.clip.yMax()});
        // Marks where this command's vertices begin, so that transform leaves earlier ones alone.
        const int first = list.VtxBuffer.Size;
        if (c.kind == GuiCommand::Kind::Texture) {
            drawPicture(c, list);
        } else if (!c.text.empty()) {
            list.AddText(font_, labelSize_, {c.rect.x, c.rect.y}, UiPictures::color(c.color), c.text.c_str(),
                         c.text.c_str() + c.text.size(), std::max(c.rect.width, 1.0f));
        }
        // Only vertices are moved; the clip rectangle pushed above stays as recorded.
        if (c.matrix != glm::mat3(1.0f)) transform(list, first, c.matrix);
        list.PopClipRect();
    }
}

void GuiPassDrawer::drawPicture(const GuiCommand& c, ImDrawList& list) {
    Picture p;
    if (!pictures_.named(c.texture, p)) return;  // as headless: an unknown picture draws nothing
    ImVec2 a(c.rect.x, c.rect.y), b(c.rect.xMax(), c.rect.yMax());
    ImVec2 uv0 = p.uv0, uv1 = p.uv1;
    // A zero height falls back to aspect 1 instead of dividing by zero.
    const float pictureAspect = p.size.y > 0.0f ? p.size.x / p.size.y : 1.0f;
    const float rectAspect = c.rect.height > 0.0f ? c.rect.width / c.rect.height : 1.0f;
    if (c.scaleMode == GuiCommand::ScaleMode::ScaleToFit) {
        // Whole picture inside the rectangle, centred, bars where the aspects differ.
        const glm::vec2 size = pictureAspect > rectAspect
                                   ? glm::vec2(c.rect.width, c.rect.width / pictureAspect)
                                   : glm::vec2(c.rect.height * pictureAspect, c.rect.height);
        // A 200 by 100 picture in a 100 by 100 rectangle has aspect 2 against 1, so it is drawn
        // 100 by 50 with bars of 25 above and below.
        const glm::vec2 centre = c.rect.center();
        a = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
        b = {centre.x + size.x * 0.5f, centre.y + size.y * 0.5f};
    } else if (c.scaleMode == GuiCommand::ScaleMode::ScaleAndCrop) {
        // The rectangle filled, the picture's overhang cut off evenly on both sides.
        const float keepU = pictureAspect > rectAspect ? rectAspect / pictureAspect : 1.0f;
        const float keepV = pictureAspect > rectAspect ? 1.0f : pictureAspect / rectAspect;
        // Cropping works within the picture's own uv range, so it never reaches past that range.
        // With picture aspect 2 and rectangle aspect 1, keepU is 0.5 and a u range of 0 to 1
        // becomes 0.25 to 0.75.
        const ImVec2 span(uv1.x - uv0.x, uv1.y - uv0.y);
        const ImVec2 mid(uv0.x + span.x * 0.5f, uv0.y + span.y * 0.5f);
        uv0 = {mid.x - span.x * keepU * 0.5f, mid.y - span.y * keepV * 0.5f};
        uv1 = {mid.x + span.x * keepU * 0.5f, mid.y + span.y * keepV * 0.5f};
    }
    list.AddImage(p.texture, a, b, uv0, uv1, UiPictures::color(c.color));
}

void GuiPassDrawer::transform(ImDrawList& list, int firstVertex, const glm::mat3& matrix) {
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& pos = list.VtxBuffer[i].pos;
        // The 1 lets the matrix's third column act as a translation; the result's z is dropped
        // without a divide, so the matrix has to be affine.
        const glm::vec3 moved = matrix * glm::vec3(pos.x, pos.y, 1.0f);
        pos = {moved.x, moved.y};
    }
}

}  // namespace engine
