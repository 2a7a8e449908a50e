#pragma once
// The capture queue's package, which can hold one job (counted from 1) on its worker before it is
// handed over, until the test lets it go: a job to a slow printer, made to wait for the test. Like a
// job waiting for a slow printer, a held job that is cancelled gives up and answers false. It can
// also hold the answer of a job the print system has taken, until the test lets it go: a cancel
// then changes nothing, as for an answer on its way back from a slow scheduler. And it can run an
// action of the test's when a job takes its first page: once the printer was looked up, as the job
// is about to be made. And it can hold the reading of what became of a run's jobs, which the
// watches it hands out ask it for, until the test lets it go.

#include "Pixspool.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class GatedPixspool : public pixspool::Pixspool
{
    // Shared with the watches handed out, which may outlive the package.
    struct FatesHold
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        int asked = 0;
        int told = 0;
    };

    class GatedWatch : public pixspool::JobWatch
    {
    public:
        GatedWatch(std::shared_ptr<pixspool::JobWatch> real, std::shared_ptr<FatesHold> hold)
            : _real(std::move(real))
            , _hold(std::move(hold))
        {}
        std::vector<pixspool::JobFate> fates() override
        {
            {
                std::unique_lock lock(_hold->mutex);
                ++_hold->asked;
                _hold->changed.notify_all();
                _hold->changed.wait(lock, [this] { return !_hold->held; });
            }
            std::vector<pixspool::JobFate> fates = _real->fates();
            const std::lock_guard lock(_hold->mutex);
            ++_hold->told;
            return fates;
        }
        void follow(News news) override { _real->follow(std::move(news)); }
        void end() override { _real->end(); }

    private:
        std::shared_ptr<pixspool::JobWatch> _real;
        std::shared_ptr<FatesHold> _hold;
    };

public:
    explicit GatedPixspool(std::shared_ptr<pixspool::Pixspool> real) : _real(std::move(real)) {}

    std::vector<std::string> printers() override { return _real->printers(); }
    std::optional<std::string> defaultPrinter() override { return _real->defaultPrinter(); }
    std::optional<PrinterList> printerList() override { return _real->printerList(); }
    std::optional<pixspool::DevMode> loadPreferences(const std::string &printer, const std::string &folder,
                                                     bool overrideStatic) override
    {
        return _real->loadPreferences(printer, folder, overrideStatic);
    }
    void preferences(const std::string &printer, const std::string &folder, std::function<void()> closed) override
    {
        _real->preferences(printer, folder, std::move(closed));
    }
    std::optional<pixspool::PrintResolution> printResolution(const std::string &printer, const std::string &folder) override
    {
        return _real->printResolution(printer, folder);
    }
    std::optional<pixspool::DcPaperSize> largestPaper(const std::string &printer) override
    {
        return _real->largestPaper(printer);
    }
    pixspool::PaperTable paperTable(const std::string &printer) override { return _real->paperTable(printer); }
    std::shared_ptr<pixspool::JobWatch> watchJobs(const std::string &printer) override
    {
        std::shared_ptr<pixspool::JobWatch> real = _real->watchJobs(printer);
        return real ? std::make_shared<GatedWatch>(std::move(real), _fates) : nullptr;
    }
    bool printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                    std::optional<int> paperLength, std::optional<int> paperWidth) override
    {
        std::function<void()> atFirstPage;
        {
            std::unique_lock lock(_mutex);
            const int job = ++_started;
            const int cancels = _cancels;
            _changed.notify_all();
            _changed.wait(lock, [&] { return job != _held || _released || _cancels != cancels; });
            if (_cancels != cancels) {
                ++_answered;
                return false;
            }
            if (job == _actionJob)
                atFirstPage = std::exchange(_action, {});
        }
        bool first = true;
        const PageSource pages = [&]() {
            if (std::exchange(first, false) && atFirstPage)
                atFirstPage();
            return next();
        };
        const bool printed = _real->printPages(printer, pages, folder, copies, paperLength, paperWidth);
        std::unique_lock lock(_mutex);
        const int through = ++_through;
        _changed.notify_all();
        _changed.wait(lock, [&] { return through != _answerHeld || _released; });
        ++_answered;
        return printed;
    }
    void cancelJobs() override
    {
        {
            std::lock_guard lock(_mutex);
            ++_cancels;
            _changed.notify_all();
        }
        _real->cancelJobs();
    }

    void hold(int job)
    {
        std::lock_guard lock(_mutex);
        _held = job;
        _released = false;
    }
    void holdAnswer(int job)
    {
        std::lock_guard lock(_mutex);
        _answerHeld = job;
        _released = false;
    }
    // Runs `action` on the worker of `job` when it takes its first page.
    void atFirstPage(int job, std::function<void()> action)
    {
        std::lock_guard lock(_mutex);
        _actionJob = job;
        _action = std::move(action);
    }
    // The next readings of what became of the jobs wait until releaseFates.
    void holdFates()
    {
        std::lock_guard lock(_fates->mutex);
        _fates->held = true;
    }
    void releaseFates()
    {
        std::lock_guard lock(_fates->mutex);
        _fates->held = false;
        _fates->changed.notify_all();
    }
    // The readings asked for so far, whether or not they are held.
    int fatesAsked()
    {
        std::lock_guard lock(_fates->mutex);
        return _fates->asked;
    }
    // The readings that have told what became of the jobs.
    int fatesTold()
    {
        std::lock_guard lock(_fates->mutex);
        return _fates->told;
    }
    void release()
    {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    int started()
    {
        std::lock_guard lock(_mutex);
        return _started;
    }
    // The jobs the print system has answered, whether or not their answer is held.
    int through()
    {
        std::lock_guard lock(_mutex);
        return _through;
    }
    // The jobs that have given their answer.
    int answered()
    {
        std::lock_guard lock(_mutex);
        return _answered;
    }

private:
    std::shared_ptr<pixspool::Pixspool> _real;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _started = 0;
    int _held = 0;
    int _answerHeld = 0;
    int _through = 0;
    bool _released = false;
    int _cancels = 0;
    int _answered = 0;
    int _actionJob = 0;
    std::function<void()> _action;
    std::shared_ptr<FatesHold> _fates = std::make_shared<FatesHold>();
};
