#pragma once
// The controller of the missing font dialog: the fonts a label uses and lacks, and their download,
// one at a time, each stoppable. Registered while it lives, so the dialog's view finds it.

#include "MissingFontDialogResult.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class LvFontFamily;
class NetCancelToken;

struct MissingFontState
{
    QList<std::shared_ptr<LvFontFamily>> fonts;
    bool downloading = false;
    std::shared_ptr<LvFontFamily> currentFont;
    int succeededCount = 0;
    int failedCount = 0;
    QPointer<NetCancelToken> cancelToken;
};

class MissingFontLogic : public QObject
{
    Q_OBJECT

public:
    explicit MissingFontLogic(QList<std::shared_ptr<LvFontFamily>> fonts, QObject *parent = nullptr);
    ~MissingFontLogic() override;

    // The registered controller, or null.
    static MissingFontLogic *of();

    const MissingFontState &state() const { return _state; }
    // Finished fonts over all fonts; 0 without fonts.
    double progress() const;

    void onDownload();
    void onCancel();
    void onDownloadCancel();

    // Downloads `address` to `destination` through a temporary name in the same folder; only a
    // complete reply that the font loader accepts replaces the destination. Answers success.
    static void downloadFont(const QString &address, const QString &destination, NetCancelToken *token,
                             const QObject *context, std::function<void(bool)> done);

signals:
    void updated();
    // The dialog of this controller is done, with `result`.
    void finished(MissingFontDialogResult result);

private:
    void downloadNext(int index);

    MissingFontState _state;
};
