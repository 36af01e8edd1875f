// The small event the bus benchmark sends and a listener that sums it: shared with the test that
// holds a send to no allocation at any handler count.
#pragma once

#include "framework/core/CustomEvent.h"

namespace bench {

class PingEvent final : public orvo::CustomEvent<PingEvent> {
public:
    static PingEvent Create(int value) {
        PingEvent e;
        e._value = value;
        return e;
    }
    int Value() const { return _value; }

private:
    int _value = 0;
};

struct PingListener {
    long sum = 0;
    void OnPing(const PingEvent& e) { sum += e.Value(); }
};

}  // namespace bench
