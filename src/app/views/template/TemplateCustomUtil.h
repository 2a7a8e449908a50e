#pragma once
// The controller of the new-template dialog, which also edits the settings of an open label: the
// dialog's choices and text fields, the answers to every control of its page, and the template
// record it hands back. Without a record it starts from the last label created and remembers the
// new one; with a record it starts from that record and remembers nothing.

#include "LengthUnit.h"
#include "MenuBean.h"
#include "TemplateBean.h"
#include "TemplateListBeans.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class BWFocusNode;
class BWTextEditingController;
class QWidget;

class TemplateCustomUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int customKind = 2;
    // The limits of the inputs, in millimetres.
    static constexpr double minSize = 10;
    static constexpr double maxSize = 190;
    static constexpr double maxGap = 10;
    static constexpr int maxColumns = 10;
    // The background picture goes into the settings with the last template: a bound keeps them small.
    static constexpr qint64 maxBackgroundBytes = 2 * 1024 * 1024;

    // What the size fields show for a record, in the unit given.
    struct FieldTexts
    {
        QString width;
        QString height;
        QString gap;
        QString columns;
    };
    static FieldTexts fieldTexts(const TemplateBean &record, bool inch);

    // Reads the unit and the label specifications of this moment.
    explicit TemplateCustomUtil(QObject *parent = nullptr);
    ~TemplateCustomUtil() override;

    bool inch() const { return _inch; }
    LengthUnit unit() const { return _inch ? LengthUnit::inch : LengthUnit::mm; }
    bool editing() const { return _editing; }
    const QList<MenuBean> &kinds() const { return _kinds; }
    int kindIndex() const { return _kindIndex; }
    bool isCustom() const { return _kindIndex == customKind; }
    int shape() const { return _shape; }
    const QList<TemplateBean> &specifications() const { return _specifications; }
    const QString &selectedId() const { return _selectedId; }
    const QString &color() const { return _color; }
    const QString &background() const { return _background; }
    const QByteArray &backgroundData() const { return _backgroundData; }

    BWTextEditingController *title() const { return _title; }
    BWFocusNode *titleFocus() const { return _titleFocus; }
    BWTextEditingController *widthField() const { return _width; }
    BWTextEditingController *heightField() const { return _height; }
    BWTextEditingController *diameterField() const { return _diameter; }
    BWTextEditingController *columnsField() const { return _columns; }
    BWTextEditingController *gapField() const { return _gap; }

    // The specification button's text: the diameter, or width "*" height, and the unit name.
    QString customSizeStr() const;

    // Starts the dialog from `record` (label settings) or from the last label created.
    void loadConfig(const std::optional<TemplateBean> &record);
    void configData(const TemplateBean &record);
    void configSize(const TemplateBean &record);

    // The kind picker and the specification picker, attached to `target`.
    void onCustom(QWidget *target);
    void onCustomSize(QWidget *target);
    void chooseKind(int index);
    void chooseSpecification(const TemplateBean &specification);

    void resetBg();
    void resetCustom();
    void changeType(int shape);
    void onChange();
    void onBgImageAdd();
    void onBgImageDelete();
    void onBgColor(QWidget *target);
    void setColor(const QString &hex);
    // Confirmation: checks the title, remembers a new label, and closes the dialog with the record.
    void onSend();
    // The record the fields describe, stamped with the time it opens.
    TemplateBean buildRecord() const;
    static void saveData(const TemplateBean &record);

signals:
    // The page redraws from the controller.
    void updateUI();

private:
    QList<TemplateBean> specificationsOf(int kind) const;
    // A length field in millimetres: the size it was filled from while it still shows that size,
    // a limit while it shows the limit, else the value typed. So a label of 100 mm, shown as 3.94
    // inch, stays 100 mm instead of becoming 100.08 mm.
    double millimetres(const BWTextEditingController *field, const QString &filledText, double filled, double lower,
                       double upper) const;
    bool selectionChanged(const TemplateBean &selected) const;
    void switchToCustom();

    bool _inch;
    bool _editing = false;
    QList<MenuBean> _kinds;
    int _kindIndex = 0;
    int _shape = 0;
    QList<ShapeBean> _groups;
    QList<TemplateBean> _specifications;
    QString _selectedId;
    std::optional<TemplateBean> _selected;
    // What configSize wrote into the length fields, and the exact sizes it wrote them from.
    FieldTexts _filledTexts;
    double _filledWidth = 0;
    double _filledHeight = 0;
    double _filledGap = 0;
    QString _color = QStringLiteral("ffffffff");
    QString _background;
    QByteArray _backgroundData;

    BWTextEditingController *_title;
    BWFocusNode *_titleFocus;
    BWTextEditingController *_width;
    BWTextEditingController *_height;
    BWTextEditingController *_diameter;
    BWTextEditingController *_columns;
    BWTextEditingController *_gap;
};
