/*
 * Draws the status strip and keeps its readouts current along two separate paths. A change of the
 * editor runs bBuild, which rewrites the label's size, refills the printer list and shows or hides
 * the notice beside it. Pointer movement bypasses that: PositionText listens to the controller's
 * hover signal and rewrites its own text. A chosen printer goes to the host's button delegate and
 * comes back through a rebuild, so the bar stores no selection itself.
 */
#include "BottomInfoBar.h"

#include "LabelLocalizationsDelegate.h"
#include "PrinterUtil.h"
#include "components/DividerBorder.h"
#include "components/DropdownDecoration.h"
#include "components/LabelDivider.h"
#include "components/TranslatedLabel.h"
#include "config/CorvanaTheme.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "label/LabelDropdownButton.h"
#include "state/CorvanaController.h"
#include "theme/AppTheme.h"
#include "utils/CvUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr double textSize = 12;
constexpr int dividerHeight = 14;
constexpr QMargins dividerMargin{16, 0, 16, 0};
constexpr QSize printerBoxSize{160, 24};
constexpr int arrowSide = 12;

BWTextStyle barTextStyle()
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    return theme.textStyle(theme.textColor, textSize);
}

// Serves as the icon factory in printerOptions. The label is made without a parent, so the caller
// has to take it over.
QWidget *dropUpArrow()
{
    auto *arrow = new QLabel;
    arrow->setFixedSize(arrowSide, arrowSide);
    // Has to come before the pixmap is opened: a QPixmap made from a path that cannot be read is
    // null, and the arrow would stay blank.
    loadAssetResource();
    const QPixmap picture(CvUtils::imgPath(QStringLiteral("ic_drop_up.png")));
    arrow->setPixmap(picture.scaled(arrowSide, arrowSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return arrow;
}

LabelDivider *divider(QWidget *parent)
{
    return new LabelDivider(dividerHeight, CorvanaTheme::constant().dividerColor, dividerMargin, parent);
}

} // namespace

// Follows the canvas's pointer stream on its own, so a movement rewrites this text alone.
class BottomInfoBar::PositionText : public QLabel
{
public:
    explicit PositionText(QWidget *parent)
        : QLabel(parent)
    {
        setObjectName(QStringLiteral("PositionText"));
        setTextFormat(Qt::PlainText);
        barTextStyle().applyTo(this);
    }

    void refresh(CorvanaController &controller)
    {
        // refresh runs on every rebuild, but the connection is made only when the controller is a
        // different one. Connecting each time would stack up handlers and rewrite the text several
        // times for one movement.
        if (_followed != &controller) {
            // Drops every connection from the former controller to this label, so its pointer no
            // longer changes the text.
            if (_followed)
                disconnect(_followed, nullptr, this, nullptr);
            _followed = &controller;
            connect(&controller, &InfiniteCanvasController::hoverStream, this, [this] {
                if (_followed)
                    setText(positionText(*_followed));
            });
        }
        setText(positionText(controller));
    }

private:
    // A QPointer becomes null when the controller is destroyed, which the checks in refresh rely
    // on.
    QPointer<CorvanaController> _followed;
};

BottomInfoBar::BottomInfoBar(QWidget *parent)
    : LabelComponent(parent)
    , _specification(plainLabel(QString(), barTextStyle(), this))
    , _position(new PositionText(this))
{
    setObjectName(QStringLiteral("BottomInfoBar"));
    setFixedHeight(preferredHeight);
    _specification->setObjectName(QStringLiteral("LabelSpecification"));

    // Made with no names and no selection, as printerOptions reads nothing from the controller and
    // can therefore run in the constructor. bBuild puts in the real list.
    _printers = new LabelDropdownButton(printerOptions({}, std::nullopt), this);
    _printers->setObjectName(QStringLiteral("PrinterDropdown"));
    const CorvanaTheme &theme = CorvanaTheme::constant();
    _printersUnanswered = plainLabel(QString(), theme.textStyle(theme.hintColor, textSize), this);
    _printersUnanswered->setObjectName(QStringLiteral("PrintersUnanswered"));
    // Apart from the drop-down only while shown.
    _printersUnanswered->setContentsMargins(8, 0, 0, 0);
    _printersUnanswered->hide();

    auto *row = new QHBoxLayout(this);
    // The divider line along the top edge keeps its pixel.
    row->setContentsMargins(16, int(DividerBorder{.side = DividerBorderPosition::top}.insets().top()), 16, 0);
    row->setSpacing(0);
    row->addWidget(_specification);
    row->addWidget(divider(this));
    row->addWidget(new TranslatedLabel(QStringLiteral("printer"), barTextStyle(), this));
    row->addSpacing(8);
    row->addWidget(_printers);
    row->addWidget(_printersUnanswered);
    row->addWidget(divider(this));
    row->addWidget(_position);
    row->addStretch(1);
}

QString BottomInfoBar::labelSpecificationText(const CorvanaController &controller)
{
    const QSizeF size = controller.labelSize();
    const auto shown = [&controller](double length) {
        return LengthUnits::decimal0(CvUtils::toUnit(length, controller));
    };
    const int columns = controller.columnCount();
    // The singular text is used for exactly one column, so a count of 0 takes the plural. arg puts
    // the number into the translated text at its placeholder.
    return vlTr(QStringLiteral("bbar_label")) + QStringLiteral("：") + shown(size.width()) + QLatin1Char('*')
           + shown(size.height()) + QLatin1Char(' ') + LengthUnits::symbol(controller.lengthUnit())
           + QStringLiteral(", ")
           + vlTr(columns == 1 ? QStringLiteral("bbar_column") : QStringLiteral("bbar_columns")).arg(columns);
}

QString BottomInfoBar::positionText(const CorvanaController &controller)
{
    // Starts from the last position the controller recorded, not from the live cursor, so a
    // rebuild without any pointer movement still has a point to show.
    const QPointF local = controller.toLocal(controller.lastPointerPosition());
    return vlTr(QStringLiteral("bbar_location")) + QStringLiteral("：") + CvUtils::lengthText(local.x(), controller)
           + QStringLiteral(", ") + CvUtils::lengthText(local.y(), controller);
}

void BottomInfoBar::bBuild()
{
    CorvanaController &controller = this->controller();
    _specification->setText(labelSpecificationText(controller));

    const QStringList &names = PrinterUtil::printers();
    // Stays empty when there is no button delegate; the names are then listed with none selected.
    std::optional<int> selected;
    if (CorvanaButtonDelegate *host = controller.buttonDelegate())
        selected = host->returnBottomBarPrinterSelectedIndex();
    // The host's index is not tied to this list, and printerOptions uses it to look up a name. An
    // index outside the list is therefore dropped: with three printers, both -1 and 3 leave
    // nothing selected.
    if (selected && (*selected < 0 || *selected >= names.size()))
        selected.reset();
    _printers->setOptions(printerOptions(names, selected));
    // The list and the printer shown are those from before the print system stopped answering.
    _printersUnanswered->setText(vlTr(QStringLiteral("bbar_printer_no_answer")));
    _printersUnanswered->setVisible(!PrinterUtil::listAnswered());

    // Needed although the label follows the pointer itself: this makes the first connection, and
    // it rewrites the text when the unit or the language changed without a movement.
    _position->refresh(controller);
}

LabelDropdownButtonOptions BottomInfoBar::printerOptions(const QStringList &names, std::optional<int> selected)
{
    LabelDropdownButtonOptions printers;
    printers.width = printerBoxSize.width();
    printers.height = printerBoxSize.height();
    printers.textStyle = barTextStyle();
    printers.icon = dropUpArrow;
    printers.backgroundColor = dropdownButtonBackgroundColor();
    printers.shape = dropdownButtonPressingShape();
    printers.texts = names;
    printers.placement = FlyoutPlacementMode::topLeft;
    printers.selectedIndex = selected;
    // Only the printer that prints is named: without a current printer in the list the title is
    // empty, as the print preview then names none either.
    printers.text = selected ? names[*selected] : QString();
    printers.onSelected = [this](int index) { choosePrinter(index); };
    return printers;
}

void BottomInfoBar::choosePrinter(int index)
{
    CorvanaController &controller = this->controller();
    // The host is told before the listeners, because the rebuild asks it for the selected index
    // again; the other way round, the bar could show the previous printer.
    if (CorvanaButtonDelegate *host = controller.buttonDelegate())
        host->onChangeBottomBarPrinterIndex(index);
    // The host made the printer current; the bar shows it when it is rebuilt.
    controller.notifyListeners();
}

void BottomInfoBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background goes first, since filling the whole rectangle afterwards would cover the
    // divider line.
    painter.fillRect(rect(), Qt::white);
    DividerBorder{.color = CorvanaTheme::constant().dividerColor, .side = DividerBorderPosition::top}.paint(
        painter, QRectF(rect()));
}
