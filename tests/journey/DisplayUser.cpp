/*
 * Works an X display as a person would: it moves the pointer, clicks and types through the XTest
 * extension, and reads windows' places and pixels back from the screen. One connection, opened in
 * the constructor and closed in the destructor, serves all methods. The public input methods end
 * in flush(), so the server has handled their events on return; key() alone does not wait.
 */
#include "DisplayUser.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <QStringList>

#include <vector>

DisplayUser::DisplayUser()
    : m_display(XOpenDisplay(nullptr))
{
}

DisplayUser::~DisplayUser()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QRect DisplayUser::geometry(unsigned long window) const
{
    XWindowAttributes attributes{};
    // A window that is not viewable, itself or through an unmapped ancestor, gives a null
    // rectangle.
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes' x and y count from the parent window, so the corner is translated to the
    // root's.
    XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

QImage DisplayUser::look(const QRect &area) const
{
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage seen;
    // A 24-bit screen keeps a pixel in 32 bits, blue first: Qt's RGB32 on this machine.
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
        // This QImage only borrows the X image's buffer; copy() is needed because XDestroyImage()
        // frees it.
        seen = QImage(reinterpret_cast<const uchar *>(image->data), image->width, image->height,
                      image->bytes_per_line, QImage::Format_RGB32)
                   .copy();
    } else {
        seen = QImage(image->width, image->height, QImage::Format_RGB32);
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                seen.setPixel(x, y, QRgb(0xff000000 | (pixel & 0xffffff)));
            }
    }
    XDestroyImage(image);
    return seen;
}

void DisplayUser::moveTo(QPoint at)
{
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    flush();
}

void DisplayUser::click(QPoint at)
{
    // A faked button event carries no position and lands where the pointer is.
    moveTo(at);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    flush();
}

void DisplayUser::press(const QString &chord)
{
    std::vector<KeySym> keys;
    for (const QString &name : chord.split(QLatin1Char('+')))
        keys.push_back(XStringToKeysym(name.toLatin1().constData()));
    for (const KeySym keysym : keys)
        key(keysym, true);
    // Released in reverse, so "Control_L+a" holds Control until a is up.
    for (auto keysym = keys.rbegin(); keysym != keys.rend(); ++keysym)
        key(*keysym, false);
    flush();
}

void DisplayUser::type(const QString &text)
{
    for (const QChar character : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym keysym = character.unicode();
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        // For "A" the key's unshifted symbol is "a", which differs, so Shift is held.
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym;
        if (shifted)
            key(XK_Shift_L, true);
        key(keysym, true);
        key(keysym, false);
        if (shifted)
            key(XK_Shift_L, false);
    }
    flush();
}

void DisplayUser::key(unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), down ? True : False, CurrentTime);
}

void DisplayUser::flush()
{
    // False keeps events already queued on the connection.
    XSync(m_display, False);
}
