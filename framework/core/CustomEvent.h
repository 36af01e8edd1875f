// Base of every event record. A record is a small final value class named …Event that derives
// from CustomEvent of itself, keeps its payload read-only and is made by a static Create:
//
//   class CurrencySpentEvent final : public orvo::CustomEvent<CurrencySpentEvent> {
//   public:
//       static CurrencySpentEvent Create(float amount) {
//           CurrencySpentEvent e;
//           e._amount = amount;
//           return e;
//       }
//       float Amount() const { return _amount; }
//   private:
//       float _amount = 0;
//   };
//
//   CurrencySpentEvent::Create(12).Send();
#pragma once

#include "framework/core/EventManager.h"

namespace orvo {

template <class TSelf>
class CustomEvent {
public:
    // Names the record class for the bus; a class derived from a record inherits this name and is
    // therefore refused as a record class of its own (see EventRecord).
    using EventType = TSelf;

    // Delivers this record by reference to the handlers of its own class before returning.
    // Derive no record from another record: the derived one's Send() would deliver it as the base.
    void Send() const { EventManager::Send<TSelf>(static_cast<const TSelf&>(*this)); }
};

}  // namespace orvo
