/*
 * Keeps the one counter factory in a function-local static, empty until set.
 */
#include "CounterPanel.h"

namespace {
CounterFactory& factoryRef()
{
    static CounterFactory f;
    return f;
}
} // namespace

void setCounterFactory(CounterFactory factory) { factoryRef() = std::move(factory); }
CounterFactory counterFactory() { return factoryRef(); }
