#pragma once

#include <memory>
#include <string>

namespace Engine {

// Puts a notification on the desktop. The game never waits for it and never fails because of it.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Answers whether the notification was handed over (not whether anyone saw it).
    virtual bool Show(const std::string& title, const std::string& text, const std::string& icon) = 0;
    // For the console and the log: "libnotify" or "none".
    virtual std::string Name() const = 0;

    // The desktop's notification service through libnotify, loaded at run time, when the library is there
    // and a session bus is reachable; otherwise null (nothing is shown). `Show` hands the message to a worker
    // thread, so a bus that does not answer can never hold the game up.
    static std::unique_ptr<DesktopNotifier> OpenDesktop(const std::string& appName);
    // Whether a session bus can be reached at all: $DBUS_SESSION_BUS_ADDRESS, or the user's bus socket in
    // $XDG_RUNTIME_DIR.
    static bool HasSessionBus();
};

}  // namespace Engine
