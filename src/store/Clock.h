#pragma once

#include <QDateTime>

// Where "now" comes from: core code that needs today asks this, never a widget.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
