/*
 * Answers with the installed source, or with a static one that forwards to ImageFetcher. The
 * choice is made at each call of current(), so a reference taken earlier does not follow a later
 * install().
 */
#include "BWSvgSource.h"

#include "ImageFetcher.h"

namespace {

class DirectSvgSource : public BWSvgSource
{
public:
    void loadSvg(const QUrl &url, QObject *context, std::function<void(std::optional<QByteArray>)> done) override
    {
        ImageFetcher::fetch(url, context, std::move(done));
    }
};

DirectSvgSource directSource;
BWSvgSource *installed = nullptr;

} // namespace

BWSvgSource &BWSvgSource::current()
{
    return installed ? *installed : directSource;
}

void BWSvgSource::install(BWSvgSource *source)
{
    installed = source;
}
