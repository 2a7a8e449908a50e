#include "CupsPreferencesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Custom sizes are typed in millimetres; the block keeps tenths.
constexpr double tenthsPerMm = 10.0;
constexpr int customItem = -1;

} // namespace

void CupsPreferencesDialog::open(const std::string &printer, const pixspool::DevMode &current,
                                 const pixspool::CupsCapabilities &capabilities, Answer answer)
{
    auto *window = new CupsPreferencesWindow(QString::fromStdString(printer), current, capabilities,
                                             QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // One answer, whichever way the window closes.
    auto pending = std::make_shared<Answer>(std::move(answer));
    QObject::connect(window, &QDialog::finished, window, [window, pending](int result) {
        const Answer reply = std::exchange(*pending, Answer());
        if (!reply)
            return;
        if (result == QDialog::Accepted)
            reply(window->chosen());
        else
            reply(std::nullopt);
    });
    window->open();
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
    setWindowTitle(tr("Printing preferences: %1").arg(printer));
    for (std::size_t index = 0; index < m_capabilities.mediaLabels.size(); ++index)
        m_media->addItem(QString::fromStdString(m_capabilities.mediaLabels[index]), static_cast<int>(index));
    m_media->addItem(tr("Custom size"), customItem);
    const auto &ids = m_capabilities.papers.ids;
    const auto named = std::find(ids.begin(), ids.end(), current.dmPaperSize());
    m_media->setCurrentIndex(named == ids.end() ? m_media->count() - 1 : static_cast<int>(named - ids.begin()));

    const pixspool::DcPaperSize minimum = m_capabilities.customMinimum;
    const pixspool::DcPaperSize maximum = m_capabilities.customMaximum;
    const bool limited = minimum.cx > 0 && maximum.cx >= minimum.cx;
    for (QDoubleSpinBox *box : {m_width, m_length}) {
        box->setDecimals(1);
        box->setSuffix(tr(" mm"));
    }
    m_width->setRange(limited ? minimum.cx / tenthsPerMm : 1, limited ? maximum.cx / tenthsPerMm : 1000);
    m_length->setRange(limited ? minimum.cy / tenthsPerMm : 1, limited ? maximum.cy / tenthsPerMm : 3000);
    m_width->setValue(current.dmPaperWidth() / tenthsPerMm);
    m_length->setValue(current.dmPaperLength() / tenthsPerMm);

    for (const int dotsPerInch : m_capabilities.resolutions)
        m_resolution->addItem(tr("%1 dpi").arg(dotsPerInch), dotsPerInch);
    const int resolution = current.dmYResolution() > 0 ? current.dmYResolution() : m_capabilities.defaultResolution;
    m_resolution->setCurrentIndex(std::max(0, m_resolution->findData(resolution)));
    m_resolution->setEnabled(m_resolution->count() > 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_media, &QComboBox::currentIndexChanged, this, &CupsPreferencesWindow::showMedia);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Paper"), m_media);
    form->addRow(tr("Width"), m_width);
    form->addRow(tr("Length"), m_length);
    form->addRow(tr("Resolution"), m_resolution);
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
        const pixspool::DcPaperSize size = m_capabilities.papers.sizes.at(static_cast<std::size_t>(index));
        m_width->setValue(size.cx / tenthsPerMm);
        m_length->setValue(size.cy / tenthsPerMm);
    }
}

pixspool::DevMode CupsPreferencesWindow::chosen() const
{
    const int index = m_media->currentData().toInt();
    pixspool::DevMode mode = index == customItem
                                 ? pixspool::withCustomSize(m_current,
                                                            static_cast<int>(std::lround(m_width->value() * tenthsPerMm)),
                                                            static_cast<int>(std::lround(m_length->value() * tenthsPerMm)))
                                 : pixspool::withMedia(m_current, m_capabilities, index);
    if (m_resolution->count() > 0)
        mode = pixspool::withResolution(mode, m_resolution->currentData().toInt());
    return mode;
}
