#pragma once
// A user at an X display, as the journey tests drive the application: looks at the screen and
// moves the pointer, clicks and types through the XTest extension, so the application receives the
// same input a person's mouse and keyboard give it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

using Display = struct _XDisplay;

class DisplayUser
{
public:
    // Connects to the display DISPLAY names; `connected` tells whether it could.
    DisplayUser();
    ~DisplayUser();
    DisplayUser(const DisplayUser &) = delete;
    DisplayUser &operator=(const DisplayUser &) = delete;

    bool connected() const { return m_display != nullptr; }

    // Where the window is on the screen; an empty rectangle when it is gone.
    QRect geometry(unsigned long window) const;
    // What the screen shows in `area` (screen coordinates), as a person sees it: pop-up windows
    // above the main window included.
    QImage look(const QRect &area) const;

    void moveTo(QPoint at);
    void click(QPoint at);
    // A key with modifiers held, by X key names joined with "+": "Control_L+s", "Escape".
    void press(const QString &chord);
    // Text of printable ASCII characters, key by key (with Shift where a character needs it).
    void type(const QString &text);

private:
    void key(unsigned long keysym, bool down);
    void flush();

    Display *m_display = nullptr;
};
