// The web build's compiler settings against a call in tail position that passes structs by value:
// the callee must read the values the caller passed, not whatever reused the caller's freed stack.
// Run by tests/web/run.sh under Node; exits 0 when every value arrived.
#include <cstdio>

namespace {

struct Vec {
    float x, y, z;
};

struct Box {
    Vec center, half;
};

struct Holder {
    float before[5];
    Vec center, size;
};

// Uses stack of its own before it reads its by-value arguments, as a real callee does.
[[gnu::noinline]] Box Build(const float* scale, Vec center, Vec size) {
    volatile float scratch[32];
    for (int i = 0; i < 32; ++i) scratch[i] = -static_cast<float>(i) * scale[0];
    return {{center.x, center.y, center.z + scratch[0]}, {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}};
}

// The shape of a collider's world box: members passed on by value from a call in tail position.
[[gnu::noinline]] Box Forward(const Holder& holder, const float* scale) {
    return Build(scale, holder.center, holder.size);
}

}  // namespace

int main() {
    const Holder holder{{0, 0, 0, 0, 0}, {1, 2, 3}, {4, 6, 8}};
    const float scale = 1;
    const Box box = Forward(holder, &scale);
    const bool ok = box.center.x == 1 && box.center.y == 2 && box.center.z == 3 && box.half.x == 2 && box.half.y == 3 &&
                    box.half.z == 4;
    std::printf("tail call check: %s (centre %g %g %g, half %g %g %g)\n", ok ? "by-value arguments arrive" : "FAILED",
                static_cast<double>(box.center.x), static_cast<double>(box.center.y), static_cast<double>(box.center.z),
                static_cast<double>(box.half.x), static_cast<double>(box.half.y), static_cast<double>(box.half.z));
    return ok ? 0 : 1;
}
