#pragma once
// A bounded, least-recently-used table of loaded fonts: a size that changes
// every frame (a tweened label) must not keep one glyph atlas per size
// forever. Dropping an entry only drops the table's share; labels that hold
// the font keep it.
#include "engine/render/Font.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace engine {

template <class Key> class FontLru {
public:
    explicit FontLru(size_t capacity) : _capacity(capacity) {}

    std::shared_ptr<Font> Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return it->second->second;
    }
    void Put(const Key& key, std::shared_ptr<Font> font) {
        if (auto it = _index.find(key); it != _index.end()) {
            it->second->second = std::move(font);
            _order.splice(_order.begin(), _order, it->second);
            return;
        }
        _order.emplace_front(key, std::move(font));
        _index[key] = _order.begin();
        Trim();
    }
    void SetCapacity(size_t capacity) {
        _capacity = capacity < 1 ? 1 : capacity;
        Trim();
    }
    size_t Capacity() const { return _capacity; }
    size_t Size() const { return _index.size(); }
    void Clear() {
        _index.clear();
        _order.clear();
    }

private:
    void Trim() {
        while (_index.size() > _capacity) {
            _index.erase(_order.back().first);
            _order.pop_back();
        }
    }
    size_t _capacity;
    std::list<std::pair<Key, std::shared_ptr<Font>>> _order;
    std::map<Key, typename std::list<std::pair<Key, std::shared_ptr<Font>>>::iterator> _index;
};

} // namespace engine
