/*
 * Fills the base empty page with a picture, a hint and a button that opens the sign-in dialog. It
 * does not watch how the dialog ends, so replacing the page after a sign-in is left to its owner.
 */
#include "SceneEmptyLoginPage.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "theme/AppTheme.h"

#include <QVBoxLayout>

namespace {
// The button, 20 pixels below the hint.
QWidget *loginButtonBox()
{
    // Has no parent until the constructor below hands it to the base page.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 20, 0, 0);
    BWButtonOptions options;
    options.onPressed = [] { showLoginDialog(); };
    options.height = 40;
    options.padding = QMargins(60, 0, 60, 0);
    options.radius = 8;
    options.color = BWPalette::color(BWPalette::primary);
    options.text = translate("generic_go_login");
    options.textStyle = BWTextStyle{14, QFont::Normal, Qt::white};
    column->addWidget(new BWButton(std::move(options), box), 0, Qt::AlignHCenter);
    return box;
}
} // namespace

// The search for the button relies on the base constructor having already taken the box in as a
// descendant. It returns the first BWButton found, so another one in the page could be picked
// instead.
SceneEmptyLoginPage::SceneEmptyLoginPage(QWidget *parent)
    : BWEmptyPage(mipmap(QStringLiteral("empty/empty_data.png")), translate("hint_to_login_tip"), loginButtonBox(), parent)
    , _login(findChild<BWButton *>())
{}
