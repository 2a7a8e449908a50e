/*
 * Shows the print preferences of a CUPS printer and answers with the settings loaded and those
 * chosen. open() loads the setup off the calling thread, then shows a window filled from it;
 * accepting the window reads the choice back through chosen(), and other endings answer without
 * one. Each open() leads to one answer at most, and m_busy keeps a second dialog from opening
 * until then. Sizes are tenths of a millimetre in the settings and millimetres in the window.
 */
#include "CupsPreferencesDialog.h"

#include "WhenAnswered.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Custom sizes are typed in millimetres; the block keeps tenths.
constexpr double tenthsPerMm = 10.0;
// Listed media carry their index, from 0 up, as item data, so -1 cannot be taken for one of them.
constexpr int customItem = -1;

QString text(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

} // namespace

void CupsPreferencesDialog::open(const std::string &printer, Load load, Answer answer)
{
    // While a dialog is loading or open, a further call is answered empty at once and leaves the
    // first alone.
    if (*m_busy) {
        answer(std::nullopt, std::nullopt);
        return;
    }
    *m_busy = true;
    // One answer, whichever way the dialog ends: closed, destroyed with its parent, or never shown.
    auto pending = std::make_shared<Answer>(
        [busy = m_busy, answer = std::move(answer)](std::optional<pixspool::PreferencesSetup> opened,
                                                    std::optional<pixspool::DevMode> chosen) {
            *busy = false;
            // The busy flag is cleared before this call, so the answer may itself open the dialog
            // again.
            answer(std::move(opened), std::move(chosen));
        });
    const auto reply = [pending](std::optional<pixspool::PreferencesSetup> opened,
                                 std::optional<pixspool::DevMode> chosen) {
        // The callback is swapped for an empty one before it is called, so later replies find
        // nothing to call. That matters because a window that closes replies twice, once when
        // finished and once when destroyed.
        if (const Answer once = std::exchange(*pending, Answer()))
            once(std::move(opened), std::move(chosen));
    };
    const auto show = [name = QString::fromStdString(printer), reply](std::optional<pixspool::PreferencesSetup> setup) {
        if (!setup) {
            BWDialogHelper::showToast(text("failure_printer_unavailable").arg(name));
            reply(std::nullopt, std::nullopt);
            return;
        }
        auto *window = new CupsPreferencesWindow(name, setup->current, setup->capabilities,
                                                 QApplication::activeWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        // finished comes before the window is destroyed, so an accepted choice is answered first
        // and the reply below then does nothing.
        QObject::connect(window, &QDialog::finished, window, [window, setup, reply](int result) {
            reply(setup, result == QDialog::Accepted ? std::optional(window->chosen()) : std::nullopt);
        });
        // Covers a window destroyed with its parent while still open, which would otherwise leave
        // the busy flag set for good.
        QObject::connect(window, &QObject::destroyed, [setup, reply] { reply(setup, std::nullopt); });
        window->open();
    };
    // The application object is the context, as no window exists yet. A load that throws is
    // answered empty, without the toast.
    whenAnswered(QtConcurrent::run(std::move(load)), *QCoreApplication::instance(), show,
                 [reply](const std::exception &) { reply(std::nullopt, std::nullopt); });
}

CupsPreferencesWindow::CupsPreferencesWindow(const QString &printer, const pixspool::DevMode &current,
                                             pixspool::CupsCapabilities capabilities, QWidget *parent)
    : QDialog(parent)
    , m_current(current)
    , m_capabilities(std::move(capabilities))
    , m_media(new QComboBox(this))
    , m_width(new QDoubleSpinBox(this))
    , m_length(new QDoubleSpinBox(this))
    , m_resolution(new QComboBox(this))
{
    setWindowTitle(text("print_preferences_title").replace(QStringLiteral("%s"), printer));
    for (std::size_t index = 0; index < m_capabilities.mediaLabels.size(); ++index)
        m_media->addItem(QString::fromStdString(m_capabilities.mediaLabels[index]), static_cast<int>(index));
    // The custom item is added last, so count() - 1 below selects it when the current paper is not
    // among the listed ones.
    m_media->addItem(text("print_custom_size"), customItem);
    const auto &ids = m_capabilities.papers.ids;
    const auto named = std::find(ids.begin(), ids.end(), current.dmPaperSize());
    // A position in ids is used as a position in the list, so ids, mediaLabels and papers.sizes
    // must keep the same order.
    m_media->setCurrentIndex(named == ids.end() ? m_media->count() - 1 : static_cast<int>(named - ids.begin()));

    const pixspool::DcPaperSize minimum = m_capabilities.customMinimum;
    const pixspool::DcPaperSize maximum = m_capabilities.customMaximum;
    const bool limited = m_capabilities.customRange();
    for (QDoubleSpinBox *box : {m_width, m_length}) {
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
    }
    // A minimum of 254 tenths becomes 25.4 mm. Without a custom range from the printer, wide fixed
    // limits apply.
    m_width->setRange(limited ? minimum.cx / tenthsPerMm : 1, limited ? maximum.cx / tenthsPerMm : 1000);
    m_length->setRange(limited ? minimum.cy / tenthsPerMm : 1, limited ? maximum.cy / tenthsPerMm : 3000);
    // The values are set after the ranges because a spin box clamps what it is given: its default
    // maximum of 99.99 would cut a width of 1000 tenths, 100 mm, short.
    m_width->setValue(current.dmPaperWidth() / tenthsPerMm);
    m_length->setValue(current.dmPaperLength() / tenthsPerMm);

    for (const int dotsPerInch : m_capabilities.resolutions)
        m_resolution->addItem(QString::number(dotsPerInch) + QStringLiteral(" dpi"), dotsPerInch);
    const int resolution = current.dmYResolution() > 0 ? current.dmYResolution() : m_capabilities.defaultResolution;
    // findData() gives -1 for a resolution not listed; the first entry is selected then.
    m_resolution->setCurrentIndex(std::max(0, m_resolution->findData(resolution)));
    m_resolution->setEnabled(m_resolution->count() > 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("generic_sure"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("generic_cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the list is filled and its item selected, so showMedia() does not run
    // on a half-built window; the call at the end brings the size boxes in line once.
    connect(m_media, &QComboBox::currentIndexChanged, this, &CupsPreferencesWindow::showMedia);

    auto *form = new QFormLayout(this);
    form->addRow(text("print_paper"), m_media);
    form->addRow(text("generic_width"), m_width);
    form->addRow(text("generic_height"), m_length);
    form->addRow(text("print_resolution"), m_resolution);
    form->addRow(buttons);
    showMedia();
}

void CupsPreferencesWindow::showMedia()
{
    const int index = m_media->currentData().toInt();
    const bool custom = index == customItem;
    m_width->setEnabled(custom);
    m_length->setEnabled(custom);
    if (!custom) {
        // The custom item's -1 has been ruled out here, so the index is one given to a listed
        // medium.
        const pixspool::DcPaperSize size = m_capabilities.papers.sizes.at(static_cast<std::size_t>(index));
        m_width->setValue(size.cx / tenthsPerMm);
        m_length->setValue(size.cy / tenthsPerMm);
    }
}

pixspool::DevMode CupsPreferencesWindow::chosen() const
{
    // A listed medium is passed on by its index, and the size boxes count only for a custom size.
    // Their millimetres are rounded, 25.4 to 254, since a plain cast could lose a tenth when the
    // product falls just under a whole number.
    const int index = m_media->currentData().toInt();
    pixspool::DevMode mode = index == customItem
                                 ? pixspool::withCustomSize(m_current,
                                                            static_cast<int>(std::lround(m_width->value() * tenthsPerMm)),
                                                            static_cast<int>(std::lround(m_length->value() * tenthsPerMm)))
                                 : pixspool::withMedia(m_current, m_capabilities, index);
    // With no resolutions listed, the empty box would give 0, so the mode is then left as it is.
    if (m_resolution->count() > 0)
        mode = pixspool::withResolution(mode, m_resolution->currentData().toInt());
    return mode;
}
