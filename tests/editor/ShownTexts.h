#pragma once
// The texts the editor's bars and panels show, read from their widgets, to tell which language
// they speak.

#include "StringTable.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// A key of the editor's string tables and the text shown for it.
struct KeyedText
{
    QString key;
    QString shown;
    // The object name of the widget that shows it.
    QString where;
};

// The captions and tooltips under `root` that are given as keys (buttons, captions of a key), as
// they show now, visible or not.
QList<KeyedText> keyedTexts(const QWidget *root);

// Every text shown under `root` (captions, tooltips, labels, one-line texts) by widgets visible
// within it, outside the widgets in `skipped`; rich text as plain text.
QStringList shownTexts(const QWidget *root, const QList<const QWidget *> &skipped = {});

// The texts among `shown` that hold a text of `before` that `after` holds nowhere: what is left
// of the language `before` once `after` should show.
QStringList textsOnlyOf(const QStringList &shown, const StringTable &before, const StringTable &after);

// The keys of every caption and tooltip of the editor's bars (the main, edit, insert, zoom and
// status bars).
QStringList editorBarKeys();

// The editor's string table of "zh_CN", "zh_TW" or "en_US".
StringTable editorTable(const QString &code);

// What keeps the editor under `root` from speaking the language `code` after `before`, one line a
// fault: a bar's caption or tooltip missing, a text of a key not the key's text in `code`, a text
// shown (outside `skipped`) that is left of `before`. Empty when it speaks `code` throughout.
QStringList languageFaults(const QWidget *root, const QString &before, const QString &code,
                           const QList<const QWidget *> &skipped = {});

// Success when `faults` is empty, else a failure that lists them, one a line.
::testing::AssertionResult noFaults(const QStringList &faults);
