/*
 * Builds a grid of blocks and subtracts clip shapes from them. Initialize gives every block a full
 * square; ExecuteClip narrows a clip to a range of cells, takes the outline away from each
 * admitted block's polygons and has the block rebuild itself from the result. Both work in one
 * integer coordinate space for the whole slab, so neighbours meet on identical numbers. Initialize
 * must succeed before a clip has any effect.
 */
#include "minigames/terrain/DestructibleTerrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace MiniGame::TerrainCore {

void DestructibleTerrain::Awake() {
    if (!_variant.InitializeOnAwake) return;
    ComputeSizes();
    Initialize();
}

int64_t DestructibleTerrain::Epsilon() const {
    // With 1 percent and a block size of 2 the tolerance is 0.02 units, scaled to integers and
    // truncated. A result below one integer unit becomes 0, which turns thinning off.
    return int64_t(simplifyEpsilonPercent / 100.0f * blockSize * VectorEx::float2int64);
}

void DestructibleTerrain::ComputeSizes() {
    width = float(resolutionX) * blockSize;
    height = float(resolutionY) * blockSize;
    blockSizeScaled = int64_t(blockSize * VectorEx::float2int64);
}

std::string DestructibleTerrain::BlockName(int x, int y) const {
    if (!_variant.NumberedBlockNames) return "DestructableBlock";
    // The count is not reset by Initialize, so numbers run on: after a 10 x 10 grid, a rebuilt one
    // starts at 100.
    return "DBlock_" + std::to_string(_blockCount) + " X " + std::to_string(x) + " Y " + std::to_string(y);
}

void DestructibleTerrain::Initialize() {
    // Needed here too, because Awake returns before computing sizes when a controller starts the
    // grid.
    ComputeSizes();
    // Out of the world and the picture at once; freed at the end of the frame.
    for (auto& old : blocks) {
        if (DestructibleBlock* b = old.Get()) {
            b->GetGameObject()->SetActive(false);
            engine::Object::Destroy(b->GetGameObject());
        }
    }
    blocks.clear();
    // Written as a negated comparison so that NaN is refused too. The old grid is already gone at
    // this point, so a refusal leaves no blocks and ExecuteClip returns at once.
    if (!(blockSize > 0.0f) || !std::isfinite(blockSize) || resolutionX <= 0 || resolutionY <= 0) {
        engine::Log::Error(engine::LogContext{DebugName()},
                           "terrain has no blocks (size {0}, grid {1} x {2})", blockSize, resolutionX,
                           resolutionY);
        return;
    }
    const int64_t s = blockSizeScaled;
    blocks.resize(size_t(resolutionX) * size_t(resolutionY));
    for (int x = 0; x < resolutionX; ++x) {
        for (int y = 0; y < resolutionY; ++y) {
            // Counter-clockwise from the upper left corner, which gives the positive area that
            // marks an outer outline.
            Polygon square{
                {x * s, (y + 1) * s}, {x * s, y * s}, {(x + 1) * s, y * s}, {(x + 1) * s, (y + 1) * s}};
            engine::GameObject* go = engine::GameObject::Create(BlockName(x, y), GetGameObject());
            go->SetLayer(GetGameObject()->Layer());
            // The vertices already hold terrain coordinates; moving the block to its cell as well
            // would shift it twice.
            go->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
            auto* block = go->AddComponent<DestructibleBlock>();
            block->CreateParts();
            block->SetMaterial(material);
            ++_blockCount;
            // Runs before the block is stored and before its first geometry is built, so a
            // listener finds no colliders and BlockAt does not return the block yet.
            if (BlockCreated) BlockCreated(x, y, go->GetTransform());
            blocks[size_t(x + resolutionX * y)] = block;
            block->UpdateGeometryWithMoreVertices({square}, width, height, depth, SimplificationFor(x, y));
        }
    }
}

BlockSimplification DestructibleTerrain::SimplificationFor(int x, int y) const {
    const int64_t s = blockSizeScaled;
    BlockSimplification simplification;
    simplification.epsilon = Epsilon();
    // With s = 100 and 10 columns, column 0 gets a lower bound of -100 and column 9 an upper bound
    // of 1100. Points at 0 or 1000 then match no bound, so the outer edges keep their walls.
    simplification.lowerBound = IntPoint(x == 0 ? -s : x * s, y == 0 ? -s : y * s);
    simplification.upperBound = IntPoint(x + 1 == resolutionX ? (resolutionX + 1) * s : (x + 1) * s,
                                         y + 1 == resolutionY ? (resolutionY + 1) * s : (y + 1) * s);
    return simplification;
}

// Null outside the grid, for a grid that was refused, and for a block that no longer exists. The
// size check also covers a resolution raised after the grid was built.
DestructibleBlock* DestructibleTerrain::BlockAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= resolutionX || y >= resolutionY) return nullptr;
    size_t i = size_t(x + resolutionX * y);
    return i < blocks.size() ? blocks[i].Get() : nullptr;
}

void DestructibleTerrain::ExecuteClip(const IClip& clip) {
    if (blocks.empty() || !(blockSize > 0.0f)) return;
    ClipBounds box = clip.GetBounds();
    if (!std::isfinite(box.lowerPoint.x) || !std::isfinite(box.lowerPoint.y) ||
        !std::isfinite(box.upperPoint.x) || !std::isfinite(box.upperPoint.y)) {
        engine::Log::Error(engine::LogContext{DebugName()}, "clip ignored: its bounds are not finite");
        return;
    }
    Polygon outline = clip.GetVertices();
    if (outline.size() < 3) return;

    // Truncated toward zero, clamped in floats first: a box far outside the
    // grid must not overflow an int.
    auto cell = [&](float v, int limit) { return int(std::clamp(v / blockSize, -1.0f, float(limit))); };
    // With block size 1 and 10 columns, a box starting at 12.7 clamps to 10 and is rejected, while
    // one ending there stops at column 9. A box ending at -3 clamps to -1 and is rejected; one
    // ending at -0.4 truncates to 0 and is left to the overlap test.
    int x1 = std::max(0, cell(box.lowerPoint.x, resolutionX));
    if (x1 > resolutionX - 1) return;
    int y1 = std::max(0, cell(box.lowerPoint.y, resolutionY));
    if (y1 > resolutionY - 1) return;
    int x2 = std::min(resolutionX - 1, cell(box.upperPoint.x, resolutionX));
    if (x2 < 0) return;
    int y2 = std::min(resolutionY - 1, cell(box.upperPoint.y, resolutionY));
    if (y2 < 0) return;

    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            engine::Vector2 centre((float(x) + 0.5f) * blockSize, (float(y) + 0.5f) * blockSize);
            if (!clip.CheckBlockOverlapping(centre, blockSize)) continue;
            DestructibleBlock* block = BlockAt(x, y);
            if (!block) continue;
            // The difference goes into a separate list, so when the clipper throws, this block
            // keeps its old shape and the loop goes on with the others.
            ClipperLib::Paths result;
            try {
                ClipperLib::Clipper clipper;
                clipper.AddPaths(block->polygons, ClipperLib::ptSubject, true);
                clipper.AddPath(outline, ClipperLib::ptClip, true);
                clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero,
                                ClipperLib::pftNonZero);
            } catch (const ClipperLib::clipperException& e) {
                engine::Log::Error(engine::LogContext{DebugName()}, "clip of a block failed: {0}", e.what());
                continue;
            }
            // The bounds are the same at every rebuild, so cut edges gain walls while seams stay
            // open.
            block->UpdateGeometryWithMoreVertices(result, width, height, depth, SimplificationFor(x, y));
        }
    }
}

engine::Vector2 DestructibleTerrain::GetPositionOffset() const {
    engine::Vector3 p = GetTransform()->Position();
    return engine::Vector2(p.x, p.y);
}

} // namespace MiniGame::TerrainCore
