#pragma once
// Whether a shop side may show: the game's configured gate, or a gate forced
// on for one run (the shop harness) or one test. Forcing never touches the
// configuration, so the game road keeps the shop dormant.
#include "game/Config/GameConfig.h"

namespace ShopMeta {

class ShopGates {
public:
    static bool HeavenMayShow() { return GameConfig::CanShowHeavenShopMeta() || _forceHeaven; }
    static bool HellMayShow() { return GameConfig::CanShowHellShopMeta() || _forceHell; }
    static bool MayShow(bool heaven) { return heaven ? HeavenMayShow() : HellMayShow(); }
    static void Force(bool heaven, bool hell) {
        _forceHeaven = heaven;
        _forceHell = hell;
    }

    // Forces the gates for a scope and puts the old ones back.
    class Scoped {
    public:
        Scoped(bool heaven, bool hell) : _heaven(_forceHeaven), _hell(_forceHell) { Force(heaven, hell); }
        ~Scoped() { Force(_heaven, _hell); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        bool _heaven, _hell;
    };

private:
    static inline bool _forceHeaven = false;
    static inline bool _forceHell = false;
};

} // namespace ShopMeta
