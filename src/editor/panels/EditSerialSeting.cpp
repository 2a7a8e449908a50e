/*
 * Connects the serial number fields to the selected elements in both directions. refreshChildren
 * copies the shown element's values into the four controls. The text fields write back through
 * applyLive on each change, and their commits write once more and then call applyCommit. The start
 * field has its own callbacks because an empty start must not be written, while the prefix and
 * suffix share affixField and may be empty. buildChildren has to run before refreshChildren, which
 * uses the controls without a null check.
 */
#include "EditSerialSeting.h"

#include "EditLabelTitle.h"
#include "EditTextFiled.h"

#include "InfiniteCanvasNode.h"
#include "LabelLocalizationsDelegate.h"
#include "design/BWTextFilters.h"

#include <QVBoxLayout>

EditSerialSeting::EditSerialSeting(int top, QWidget *parent)
    : EditBaseView(parent)
    , _top(top)
{
    setObjectName(QStringLiteral("EditSerialSeting"));
    frame()->embedInPanel();
}

QWidget *EditSerialSeting::label(const QString &captionKey, int top)
{
    auto *caption = new QWidget(this);
    auto *layout = new QVBoxLayout(caption);
    layout->setContentsMargins(0, top, 0, 0);
    layout->addWidget(new EditLabelTitle(vlTr(captionKey), {}, caption));
    return caption;
}

EditTextFiled *EditSerialSeting::affixField(const QString &name,
                                            std::function<void(CvGeneralSerial &, const QString &)> write)
{
    EditTextFiledOptions options;
    // `write` is copied into both callbacks, because they live on in the field's options after
    // this call has returned.
    options.onChanged = [this, write](const QString &text) {
        applyLive([&](CvGeneralSerial &node) { write(node, text); });
    };
    options.onCommit = [this, write](const QString &text) {
        applyLive([&](CvGeneralSerial &node) { write(node, text); });
        applyCommit();
    };
    auto *field = new EditTextFiled(QString(), options, this);
    field->setObjectName(name);
    return field;
}

void EditSerialSeting::buildChildren(QVBoxLayout &rows)
{
    auto *startHalf = new QWidget(this);
    auto *startColumn = new QVBoxLayout(startHalf);
    startColumn->setContentsMargins(0, 0, 0, 0);
    startColumn->setSpacing(0);
    // No gap here: padding() already puts `_top` above the first row.
    startColumn->addWidget(label(QStringLiteral("serial_initial"), 0));
    EditTextFiledOptions start;
    // The largest start that passes is 999999999999999999, below the signed 64-bit limit of
    // 9223372036854775807.
    start.filters << std::make_shared<BWDigitsOnlyFormatter>()
                  << std::make_shared<BWLengthLimitFormatter>(maxStartDigits);
    const auto writeStart = [this](const QString &text) {
        applyLive([&](CvGeneralSerial &node) { node.setSerialStart(text); });
    };
    // Backspacing through 120 writes 12, then 1, then nothing, so the element stays at 1 while the
    // field is empty.
    start.onChanged = [writeStart](const QString &text) {
        if (!text.isEmpty())
            writeStart(text);
    };
    // An emptied field writes nothing: the panel is rebuilt, and the field shows the element's start
    // value again once it has lost the focus.
    start.onCommit = [this, writeStart](const QString &text) {
        if (text.isEmpty()) {
            // infoNode() gives the serial interface, so the canvas node that can notify is reached
            // by a cast. With no shown element, or one of another kind, nothing happens.
            if (const auto shown = std::dynamic_pointer_cast<InfiniteCanvasNode>(infoNode()))
                shown->notifyListeners();
            return;
        }
        writeStart(text);
        applyCommit();
    };
    _start = new EditTextFiled(QString(), start, startHalf);
    _start->setObjectName(QStringLiteral("serialStart"));
    startColumn->addWidget(_start);

    _interval = numberBox<qint64>(
        vlTr(QStringLiteral("serial_interval")), [](const CvGeneralSerial &node) { return node.serialInterval(); },
        [](CvGeneralSerial &node, qint64 interval) { node.setSerialInterval(interval); },
        {.smallChange = 1, .largeChange = 10});
    _interval->setObjectName(QStringLiteral("serialInterval"));
    rows.addLayout(EditPanelFrame::pairRow(startHalf, _interval));

    rows.addWidget(label(QStringLiteral("serial_prefix")));
    _prefix = affixField(QStringLiteral("serialPrefix"),
                         [](CvGeneralSerial &node, const QString &text) { node.setSerialPrefix(text); });
    rows.addWidget(_prefix);
    rows.addWidget(label(QStringLiteral("serial_suffix")));
    _suffix = affixField(QStringLiteral("serialSuffix"),
                         [](CvGeneralSerial &node, const QString &text) { node.setSerialSuffix(text); });
    rows.addWidget(_suffix);
}

void EditSerialSeting::refreshChildren()
{
    const std::shared_ptr<CvGeneralSerial> shown = infoNode();
    // EditTextFiled::setText ignores the call while its field has the focus, so a refresh caused
    // by live typing cannot overwrite that typing. Unset values show as empty text.
    _start->setText(shown ? shown->serialStart().value_or(QString()) : QString());
    _interval->setValue(shown ? shown->serialInterval() : 0);
    _prefix->setText(shown ? shown->serialPrefix().value_or(QString()) : QString());
    _suffix->setText(shown ? shown->serialSuffix().value_or(QString()) : QString());
}
