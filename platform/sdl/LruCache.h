#pragma once
// A least-recently-used cache bounded both by entry count and by a total cost (pixels for
// textures). Values are owned; evicting one destroys it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform::sdl {

struct CacheStats {
    uint64_t hits = 0, misses = 0, evictions = 0;
    std::size_t entries = 0, cost = 0;
};

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxCost_(maxCost) {}

    // The cached value, now the most recent, or null. Counts a hit or a miss.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            ++stats_.misses;
            return nullptr;
        }
        ++stats_.hits;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // The cached value or null, counting nothing and leaving the order alone.
    Value* Peek(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->value;
    }
    // Whether the key is cached, counting nothing and leaving the order alone.
    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    // Counts a miss for a value looked for ahead of its use (made now, found by Find later).
    void CountMiss() { ++stats_.misses; }

    // Stores (or replaces) a value and evicts the least recent ones until both bounds hold.
    // The newest entry always stays, even when it alone exceeds the cost bound.
    Value& Insert(Key key, Value value, std::size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it);
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(std::move(key), order_.begin());
        stats_.cost += cost;
        while (order_.size() > 1 && (order_.size() > maxEntries_ || stats_.cost > maxCost_)) {
            Erase(index_.find(order_.back().key));
            ++stats_.evictions;
        }
        stats_.entries = order_.size();
        return order_.front().value;
    }

    void Clear() {
        order_.clear();
        index_.clear();
        stats_.entries = 0;
        stats_.cost = 0;
    }

    const CacheStats& Stats() const { return stats_; }
    std::size_t Size() const { return order_.size(); }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Erase(typename std::unordered_map<Key, Iterator, Hash>::iterator it) {
        stats_.cost -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
        stats_.entries = order_.size();
    }

    std::size_t maxEntries_, maxCost_;
    std::list<Entry> order_;
    std::unordered_map<Key, Iterator, Hash> index_;
    CacheStats stats_;
};

}  // namespace platform::sdl
