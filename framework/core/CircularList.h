// A list whose ends meet: the neighbour before the first element is the last, and the one after
// the last is the first (the tray's and the carousels' wrap-around stepping).
#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvo {

template <class T>
class CircularList {
public:
    CircularList() = default;
    CircularList(std::initializer_list<T> items) : _items(items) {}
    explicit CircularList(std::vector<T> items) : _items(std::move(items)) {}

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    void Add(T item) { _items.push_back(std::move(item)); }
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) throw OutOfRange("Insert", index);
        _items.insert(_items.begin() + index, std::move(item));
    }
    void RemoveAt(int index) {
        Check("RemoveAt", index);
        _items.erase(_items.begin() + index);
    }
    void Clear() { _items.clear(); }

    T& operator[](int index) { return _items[Check("[]", index)]; }
    const T& operator[](int index) const { return _items[Check("[]", index)]; }

    // The element at index − 1, or the last element when index is 0.
    T& GetBack(int index) { return _items[Back(index)]; }
    const T& GetBack(int index) const { return _items[Back(index)]; }
    // The element at index + 1, or the first element when index is the last.
    T& GetFront(int index) { return _items[Front(index)]; }
    const T& GetFront(int index) const { return _items[Front(index)]; }

    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T>& items() const { return _items; }

private:
    std::out_of_range OutOfRange(const char* operation, int index) const {
        return std::out_of_range(
            fmt::format("CircularList::{}: index {} is outside a list of {}", operation, index, Count()));
    }
    size_t Check(const char* operation, int index) const {
        if (index < 0 || index >= Count()) throw OutOfRange(operation, index);
        return static_cast<size_t>(index);
    }
    size_t Back(int index) const {
        Check("GetBack", index);
        return index == 0 ? _items.size() - 1 : static_cast<size_t>(index - 1);
    }
    size_t Front(int index) const {
        Check("GetFront", index);
        return index == Count() - 1 ? 0 : static_cast<size_t>(index + 1);
    }

    std::vector<T> _items;
};

}  // namespace orvo
