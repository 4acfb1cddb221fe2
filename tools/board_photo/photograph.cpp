/*
 * Renders a board oversized, then shrinks and finishes it with one fixed seed.
 */
#include "photograph.h"

#include "board_renderer.h"
#include "photo_finish.h"

namespace {
constexpr std::uint64_t kPhotoSeed = 0x4D4F5256ULL;
} // namespace

QImage photograph(const Board& board, int detail) {
    const QImage rendering = BoardRenderer(BoardRenderer::kScale * detail).render(board);
    // Dividing by kScale alone leaves `detail` output pixels per board pixel each way.
    return PhotoFinish(kPhotoSeed).develop(rendering, BoardRenderer::kScale, detail);
}
