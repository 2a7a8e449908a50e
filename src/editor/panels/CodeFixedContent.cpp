/*
 * Binds one multi-line text field to the content of the selected codes: typed text goes out
 * through the panel's live write, leaving the field goes through its commit, and each build loads
 * the front-most code's content back into the field.
 */
#include "CodeFixedContent.h"

#include "panels/CodeView.h"
#include "panels/EditTextFiled.h"

#include "barcode/BarcodeSymbology.h"

#include <QVBoxLayout>

CodeFixedContent::CodeFixedContent(CodeView &view, QWidget *parent)
    : CodePart(view, parent)
{
    setObjectName(QStringLiteral("CodeFixedContent"));
    _field = new EditTextFiled({},
                               EditTextFiledOptions{.height = 102,
                                                    .filters = {std::make_shared<BWLengthLimitFormatter>(
                                                        maxCodeCharacters)},
                                                    .onChanged =
                                                        [this](const QString &text) {
                                                            // Holding `text` by reference is enough, because the
                                                            // live write has run over all targets before it
                                                            // returns.
                                                            this->view().writeLive(
                                                                [&text](CvBarcodeNode &node) { node.setContent(text); });
                                                        },
                                                    .onCommit = [this](const QString &) { this->view().writeCommit(); },
                                                    .singleLine = false},
                               this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 10, 24, 0);
    column->addWidget(_field);
}

void CodeFixedContent::bBuild()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    // A live write triggers a rebuild, so this also runs between keystrokes; with no code shown
    // the field is emptied.
    _field->setText(shown ? shown->content() : QString());
}
