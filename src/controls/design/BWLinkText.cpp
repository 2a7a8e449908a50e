/*
 * Turns plain text into rich text in one pass over the found links, and builds the same text
 * without markup alongside. Each anchor carries the index of its link in place of the address, so
 * a click comes back as a number that openLink looks up and checks before it calls the handler.
 */
#include "BWLinkText.h"

#include "BWPalette.h"
#include "theme/AppTheme.h"

#include <QMenu>

namespace {

QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

} // namespace

BWLinkText::BWLinkText(const QString &text, const BWTextStyle &style, Qt::Alignment textAlign,
                       std::function<void(const QUrl &)> onOpen, QWidget *parent)
    : QLabel(parent)
    , _links(findLinks(text))
    , _onOpen(std::move(onOpen))
{
    // Built from escaped pieces so that nothing in the text itself can become markup.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    qsizetype at = 0;
    // Relies on links in ascending order without overlaps. The step uses the length in the source,
    // not that of the shown text: after a link at 4 of length 19 the next piece starts at 23.
    for (int i = 0; i < _links.size(); ++i) {
        const TextLink &link = _links[i];
        html += escaped(QStringView(text).mid(at, link.start - at));
        html += QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                    .arg(i)
                    .arg(BWPalette::color(BWPalette::primary).name(), escaped(link.shown));
        _shown += text.mid(at, link.start - at) + link.shown;
        at = link.start + link.length;
    }
    html += escaped(QStringView(text).mid(at)) + QStringLiteral("</span>");
    _shown += text.mid(at);

    setTextFormat(Qt::RichText);
    setText(html);
    setWordWrap(true);
    setAlignment(textAlign);
    style.applyTo(this);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [this](const QString &href) {
        bool ok = false;
        const int index = href.toInt(&ok);
        if (ok)
            openLink(index);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        QMenu *menu = createSelectionMenu(this);
        // popup() returns at once, so the menu frees itself on closing; otherwise menus would pile
        // up until the label goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(position));
    });
}

QMenu *BWLinkText::createSelectionMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(tr("Copy"), this, [this] { copyClipboard(selectedText()); });
    // Selection positions count shown characters, not those of the HTML or the source text.
    menu->addAction(tr("Select all"), this, [this] { setSelection(0, int(_shown.size())); });
    return menu;
}

void BWLinkText::openLink(int index)
{
    if (index < 0 || index >= _links.size() || !_onOpen)
        return;
    const QUrl &url = _links[index].url;
    if (isOpenableLink(url))
        _onOpen(url);
}
