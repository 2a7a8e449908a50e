#pragma once
// The dialog in which the user picks a printer's paper and resolution. On CUPS the application
// shows its own; tests answer in its place.

#include "CupsCapabilities.h"
#include "DevMode.h"

#include <functional>
#include <optional>
#include <string>

namespace pixspool {

class PreferencesDialog
{
public:
    // The confirmed block, or nothing when the user cancelled. Called exactly once.
    using Answer = std::function<void(std::optional<DevMode>)>;

    virtual ~PreferencesDialog() = default;
    virtual void open(const std::string &printer, const DevMode &current, const CupsCapabilities &capabilities,
                      Answer answer) = 0;
};

} // namespace pixspool
