/*
 * Puts a text field above the text settings and links the field to the selected text nodes. Typing
 * goes through applyLive and leaving the field through applyChoice, both writing the whole text.
 * refreshChildren brings the node's text back into the field by way of shownText.
 */
#include "TextView.h"

#include "EditTextFiled.h"
#include "EditTextSeting.h"

#include "LabelLocalizationsDelegate.h"
#include "adapters/CvTextAdapter.h"

TextView::TextView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("TextView"));
}

// The match with the translated prompt is exact, so the prompt with one more character is shown as
// ordinary text. The node itself is left unchanged.
QString TextView::shownText(const CvTextNode &node)
{
    const QString text = node.text();
    return text == vlTr(QStringLiteral("text_double_input")) ? QString() : text;
}

std::optional<QString> TextView::title() const
{
    // A label that is set but empty still counts as the title; only a missing node or label falls
    // back to the default.
    const std::shared_ptr<CvTextNode> shown = infoNode();
    if (shown && shown->label())
        return *shown->label();
    return vlTr(QStringLiteral("new_text"));
}

void TextView::buildChildren(QVBoxLayout &rows)
{
    // The callbacks belong to the field and test this guarded pointer, so a change or commit that
    // arrives once the panel is gone does nothing.
    QPointer<TextView> self(this);
    const std::shared_ptr<CvTextNode> shown = infoNode();
    _content = new EditTextFiled(shown ? shownText(*shown) : QString(),
                                 {.height = fieldHeight,
                                  .onChanged =
                                      [self](const QString &text) {
                                          if (self)
                                              self->applyLive([&text](CvTextNode &node) { node.setText(text); });
                                      },
                                  // The live edits wrote the text already: leaving the field takes
                                  // the one undo entry of the whole edit.
                                  .onCommit =
                                      [self](const QString &text) {
                                          if (self)
                                              self->applyChoice([&text](CvTextNode &node) { node.setText(text); });
                                      },
                                  .singleLine = false});
    _content->setObjectName(QStringLiteral("textContent"));
    rows.addWidget(_content);
    _settings = new EditTextSeting(settingsInset, true);
    rows.addWidget(_settings);
}

void TextView::refreshChildren()
{
    // With no node to show, the field is emptied and disabled, so nothing can be typed without a
    // target.
    const std::shared_ptr<CvTextNode> shown = infoNode();
    _content->setText(shown ? shownText(*shown) : QString());
    _content->setFieldEnabled(shown != nullptr);
}
