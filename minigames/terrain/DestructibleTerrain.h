#pragma once
// A flat slab extruded along +z, split into a grid of square blocks that clip
// shapes eat away. Works in its own plane: x right, y up, origin at the
// object's position (the terrain is never rotated or scaled). A clip touches
// only the blocks its box and overlap test admit, so its cost follows the
// blocks it reaches, not the size of the slab.
//
// The two games that stand on it differ only in TerrainVariant: when the grid
// is built and how blocks are named. Blocks reach whoever needs them through
// BlockCreated, so the terrain knows nothing of the games.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "minigames/terrain/BlockSimplification.h"
#include "minigames/terrain/DestructibleBlock.h"
#include "minigames/terrain/IClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace MiniGame::TerrainCore {

struct TerrainVariant {
    // Builds the grid in Awake (otherwise a controller calls Initialize).
    bool InitializeOnAwake = false;
    // Names blocks "DBlock_<n> X <x> Y <y>" in creation order, else "DestructableBlock".
    bool NumberedBlockNames = false;
};

class DestructibleTerrain : public engine::Component {
public:
    explicit DestructibleTerrain(TerrainVariant variant = {}) : _variant(variant) {}

    std::shared_ptr<engine::Material> material;
    float blockSize = 1.0f;
    int64_t blockSizeScaled = 0;
    float simplifyEpsilonPercent = 0.0f;
    int resolutionX = 10;
    int resolutionY = 10;
    float depth = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Block (x, y) at x + resolutionX * y.
    std::vector<engine::Ref<DestructibleBlock>> blocks;
    // Blocks created so far (numbered names count with it).
    int _blockCount = 0;

    // Every block as it is created, with its grid position and transform.
    std::function<void(int x, int y, engine::Transform* objectToAdd)> BlockCreated;

    void Awake() override;
    // Builds the grid of whole blocks; a grid built before is destroyed first.
    // A grid without blocks (size or resolution not above 0) is refused with an error.
    void Initialize();
    // Subtracts the clip's outline from every block it may touch.
    void ExecuteClip(const IClip& clip);
    // The object's world position (x, y): clip shapes subtract it to get terrain-local points.
    engine::Vector2 GetPositionOffset() const;

    const TerrainVariant& Variant() const { return _variant; }
    // simplifyEpsilonPercent of a block, in integer units.
    int64_t Epsilon() const;
    DestructibleBlock* BlockAt(int x, int y) const;
    // The tolerance and bounds block (x, y) is simplified with; a side on the
    // outer border lies one block further out, so the border is no seam.
    BlockSimplification SimplificationFor(int x, int y) const;

private:
    void ComputeSizes();
    std::string BlockName(int x, int y) const;

    TerrainVariant _variant;
};

} // namespace MiniGame::TerrainCore
