#include "platform/UIShaderSprite.h"

#include <variant>

#include "platform/DrawContext.h"

namespace platform {

void UIShaderSprite::DrawWidget(DrawContext& ctx, float alpha, const Affine2D& localToWorld) {
    std::vector<DrawCommand>& commands = ctx.list().commands;
    const std::size_t before = commands.size();
    UISprite::DrawWidget(ctx, alpha, localToWorld);
    // The plain sprite adds at most its one command (none when invisible or empty).
    for (std::size_t i = before; i < commands.size(); ++i)
        if (auto* sprite = std::get_if<DrawSprite>(&commands[i])) sprite->shader = mShader;
}

}  // namespace platform
