#pragma once
// The dialog in which the user picks a printer's paper and resolution. On CUPS the application
// shows its own; tests answer in its place.

#include "CupsCapabilities.h"
#include "DevMode.h"

#include <functional>
#include <optional>
#include <string>

namespace pixspool {

// What the dialog opens on: the printer's preferences and what the printer offers.
struct PreferencesSetup
{
    DevMode current;
    CupsCapabilities capabilities;
};

class PreferencesDialog
{
public:
    // Asks the scheduler, which may take seconds: run away from the interface thread. Nothing when
    // the printer has no preferences, and then no dialog shows.
    using Load = std::function<std::optional<PreferencesSetup>()>;
    // Called exactly once, on the interface thread: what the dialog opened on (nothing when it
    // never showed) and the confirmed block (nothing when the user cancelled).
    using Answer = std::function<void(std::optional<PreferencesSetup> opened, std::optional<DevMode> chosen)>;

    virtual ~PreferencesDialog() = default;
    virtual void open(const std::string &printer, Load load, Answer answer) = 0;
};

} // namespace pixspool
