/*
 * Connects the source bar to a stack of three pages, with the content type of the front-most code
 * as the only record of which page is current. A press writes a new content type into the selected
 * codes; the rebuild after it derives the page from the code and updates bar and stack. Page
 * numbers serve as segment index and stack index alike.
 */
#include "CodeViewChild.h"

#include "panels/CodeFixedContent.h"
#include "panels/CodeSerialNumber.h"
#include "panels/CodeTime.h"
#include "panels/CodeType.h"
#include "panels/CodeView.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The inverse of page(); fixed content also stands in for a value outside the enum.
NodeContentType contentTypeOf(CodeViewChild::Page page)
{
    switch (page) {
    case CodeViewChild::SerialNumber:
        return NodeContentType::Number;
    case CodeViewChild::Time:
        return NodeContentType::Time;
    case CodeViewChild::FixedContent:
        break;
    }
    return NodeContentType::String;
}

} // namespace

CodeViewChild::CodeViewChild(CodeView &view, QWidget *parent)
    : CodePart(view, parent)
    , _type(new CodeType([this](int page) { onTypeChange(Page(page)); }, this))
    , _pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("CodeViewChild"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(24, 0, 24, 0);
    typeRow->addWidget(_type);
    column->addLayout(typeRow);
    // The pages must be added in the order of the Page enum, because its values are used as
    // indexes into the stack.
    _pages->addWidget(new CodeFixedContent(view, _pages));
    _pages->addWidget(new CodeSerialNumber(_pages));
    _pages->addWidget(new CodeTime(_pages));
    column->addWidget(_pages);
}

// Content types other than number and time are shown as fixed content, as is an empty selection.
CodeViewChild::Page CodeViewChild::page() const
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    if (!shown)
        return FixedContent;
    switch (shown->contentType()) {
    case NodeContentType::Number:
        return SerialNumber;
    case NodeContentType::Time:
        return Time;
    default:
        return FixedContent;
    }
}

void CodeViewChild::onTypeChange(Page page)
{
    // Read once before the write, so codes that need a moment all get the same one. A code that
    // already has a date and time keeps it.
    const QDateTime now = QDateTime::currentDateTime();
    view().writeChoice([page, &now](CvBarcodeNode &node) {
        node.setContentType(contentTypeOf(page));
        if (page == Time && !node.getDateTime())
            node.setDateTime(now);
    });
}

void CodeViewChild::bBuild()
{
    const Page shown = page();
    // Setting the bar does not call back into onTypeChange, so a build writes nothing into the
    // codes.
    _type->setPage(shown);
    // Only the page of the current source takes room.
    for (int index = 0; index < _pages->count(); ++index)
        _pages->widget(index)->setSizePolicy(QSizePolicy::Preferred,
                                             index == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // The page is switched after the size policies are set, so the stack already ignores the
    // height of the pages it hides.
    _pages->setCurrentIndex(shown);
}
