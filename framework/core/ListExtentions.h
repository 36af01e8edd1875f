// List operations: uniform random picks through engine::Random, copies, and handing cached pool
// copies back to the object pool.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace orvo {

namespace detail {

// A list or an array: indexable, with a size.
template <class L>
concept PickList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

// The scene object behind an element of a pool cache, or null when it is gone.
inline engine::SceneObject* PooledObject(engine::SceneObject* object) { return object; }
template <class C>
requires std::derived_from<C, engine::Component> engine::SceneObject* PooledObject(C* component) {
    return component && component->IsAlive() ? &component->sceneObject() : nullptr;
}
template <class C>
engine::SceneObject* PooledObject(const engine::Ref<C>& ref) {
    return PooledObject(ref.Get());
}

}  // namespace detail

class ListExtentions {
public:
    // A uniformly drawn element. An empty list is an std::out_of_range.
    template <detail::PickList L>
    static decltype(auto) GetRandom(L& list) {
        int index;
        return GetRandom(list, index);
    }
    // The same, reporting the drawn position.
    template <detail::PickList L>
    static decltype(auto) GetRandom(L& list, int& index) {
        const int count = static_cast<int>(std::ranges::size(list));
        if (count == 0) throw std::out_of_range("GetRandom: the list is empty");
        index = engine::Random::Range(0, count);
        return std::ranges::begin(list)[index];
    }

    // A uniformly drawn element among those whose position is not listed (positions outside the
    // list exclude nothing). Nothing left to draw is an std::out_of_range.
    template <detail::PickList L>
    static decltype(auto) GetRandom(L& list, const std::vector<int>& notIncludedIndexes) {
        int filteredIndex;
        return GetRandom(list, notIncludedIndexes, filteredIndex);
    }
    // The same; filteredIndex is the drawn element's position within the selection that remains
    // once the listed positions are left out, not its position in the list.
    template <detail::PickList L>
    static decltype(auto) GetRandom(L& list, const std::vector<int>& notIncludedIndexes, int& filteredIndex) {
        const int count = static_cast<int>(std::ranges::size(list));
        std::vector<int> remaining;
        remaining.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (std::find(notIncludedIndexes.begin(), notIncludedIndexes.end(), i) == notIncludedIndexes.end())
                remaining.push_back(i);
        if (remaining.empty())
            throw std::out_of_range(fmt::format("GetRandom: every position of a list of {} is left out", count));
        filteredIndex = engine::Random::Range(0, static_cast<int>(remaining.size()));
        return std::ranges::begin(list)[remaining[static_cast<size_t>(filteredIndex)]];
    }

    // A uniformly drawn element, taken out of the list (the others keep their order). An empty
    // list is an std::out_of_range.
    template <class T>
    static T GetRandomAndRemove(std::vector<T>& list) {
        int index;
        T picked = std::move(GetRandom(list, index));
        list.erase(list.begin() + index);
        return picked;
    }

    // A new list or array with the same elements.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }
    template <class T, size_t N>
    static std::array<T, N> Clone(const std::array<T, N>& array) {
        return array;
    }

    // A new list of each element's own copy, made by its Clone() (through a pointer-like element
    // such as std::unique_ptr, or on the element itself).
    template <class T>
    static std::vector<T> DeepClone(const std::vector<T>& list) {
        std::vector<T> copies;
        copies.reserve(list.size());
        for (const T& element : list) {
            if constexpr (requires { element->Clone(); })
                copies.push_back(element ? T(element->Clone()) : T{});
            else
                copies.push_back(element.Clone());
        }
        return copies;
    }

    // Hands every cached copy back to the object pool at once, in list order, then empties the
    // list. Elements are scene objects, components on them, or Refs to either; those already
    // destroyed are skipped. A pool hook that touches the list meanwhile sees it already empty.
    template <class E>
    static void DespawnCachedList(std::vector<E>& list) {
        std::vector<E> cached;
        cached.swap(list);
        for (const E& element : cached)
            if (engine::SceneObject* object = detail::PooledObject(element)) engine::ObjectPool::Despawn(object);
        cached.clear();
        if (list.empty()) list.swap(cached);  // keep the storage for the next level's copies
    }
};

}  // namespace orvo
