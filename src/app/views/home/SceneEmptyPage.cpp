/*
 * Picks picture and text for the base page; the default text replaces only an absent one, so an
 * empty string stays empty.
 */
#include "SceneEmptyPage.h"

#include "AppTranslation.h"
#include "theme/AppTheme.h"

SceneEmptyPage::SceneEmptyPage(std::optional<QString> text, bool search, QWidget *parent)
    : BWEmptyPage(mipmap(search ? QStringLiteral("empty/empty_search.png") : QStringLiteral("empty/empty_data.png")),
                  text.value_or(translate("empty_classification")), nullptr, parent)
{}
