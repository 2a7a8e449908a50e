#pragma once
// What the host gives one editor: its two delegates, the theme, the element adapters in the order
// the editor searches them, and the date and time formats the date panel offers.

#include "adapters/CvBaseAdapter.h"
#include "config/CorvanaTheme.h"

#include <QStringList>


class CorvanaButtonDelegate;
class CorvanaNodeDelegate;

using CvAdapterList = QList<CvAdapterPtr>;

class CorvanaConfig
{
public:
    // The delegates must outlive the configuration.
    CorvanaConfig(CorvanaButtonDelegate &buttonDelegate, CorvanaNodeDelegate &nodeDelegate);

    CorvanaNodeDelegate &nodeDelegate() const { return *_nodeDelegate; }
    CorvanaButtonDelegate &buttonDelegate() const { return *_buttonDelegate; }
    const CorvanaTheme &theme() const { return CorvanaTheme::constant(); }
    const CvAdapterList &adapters() const { return _adapters; }
    // "edit_none" (no date part) first, then the patterns.
    const QStringList &dateFormats() const { return _dateFormats; }
    // "edit_none" (no time part) first, then the patterns.
    const QStringList &timeFormats() const { return _timeFormats; }

private:
    static CvAdapterList defAdapters(CorvanaNodeDelegate &nodeDelegate);

    CorvanaNodeDelegate *_nodeDelegate;
    CorvanaButtonDelegate *_buttonDelegate;
    CvAdapterList _adapters;
    QStringList _dateFormats;
    QStringList _timeFormats;
};
