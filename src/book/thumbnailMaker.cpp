#include "thumbnailMaker.h"

#include "model/recipeClass.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {
thumbnailMaker *gCollecting = nullptr;
constexpr int kSide = 36;
// While the file is read, recipes go to the workers 64 at a time: each hand-over wakes a
// worker, which costs the reading thread a call into the system and often its processor.
// What is left when the reading ends goes out in small batches, spread over the
// workers, since the reading thread then waits for them.
constexpr size_t kBatch = 64;
constexpr size_t kLastBatch = 8;
}

struct thumbnailMaker::job
{
    std::shared_ptr<recipeClass> recipe; // copied and written on the caller's thread only
    const recipeClass *reader = nullptr; // what the worker reads
    QString photo;
    QImage thumb;
    recipeClass::SearchTexts search;
};

thumbnailMaker::thumbnailMaker()
    : m_pool(std::make_unique<QThreadPool>())
    , m_previous(gCollecting)
{
    // One processor is the reading thread's: a worker on every one would take turns
    // with the reading, which the whole load waits for.
    m_pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    gCollecting = this;
}

thumbnailMaker::~thumbnailMaker()
{
    finish();
    gCollecting = m_previous;
}

bool thumbnailMaker::collecting()
{
    return gCollecting != nullptr;
}

QImage thumbnailMaker::make(const QString &photo)
{
    QImage thumb;
    QByteArray bytes = QByteArray::fromBase64(photo.toLatin1());
    if (!bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const bool jpeg = bytes.startsWith("\xFF\xD8\xFF");
        QImageReader reader(&buffer, jpeg ? QByteArray("jpeg") : QByteArray());
        // A JPEG can be decoded at a half, a quarter or an eighth of its size, which
        // costs a fraction of the whole: ask for the smallest of these that still has
        // two thirds of the thumbnail's side, and scale that.
        const QSize full = reader.size();
        int divisor = 1;
        if (jpeg && full.isValid()) {
            while (divisor < 8 && std::min(full.width(), full.height()) / (divisor * 2) >= kSide * 2 / 3)
                divisor *= 2;
        }
        reader.setScaledSize(divisor > 1 ? full / divisor : QSize(kSide, kSide));
        thumb = reader.read();
    }
    if (thumb.isNull()) {
        thumb = QImage(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        thumb.fill(Qt::transparent);
        return thumb;
    }
    if (thumb.size() != QSize(kSide, kSide))
        thumb = thumb.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return thumb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void thumbnailMaker::add(const std::shared_ptr<recipeClass> &recipe)
{
    if (!recipe)
        return;
    auto work = std::make_unique<job>();
    work->recipe = recipe;
    work->reader = recipe.get();
    work->photo = recipe->itsPhoto;
    m_jobs.push_back(std::move(work));
    if (m_jobs.size() - m_started >= kBatch)
        startPending(kBatch);
}

// Recipes go to the workers in batches: a task per recipe would cost the reading thread
// more in hand-overs than the work saves.
void thumbnailMaker::startPending(size_t batchSize)
{
    while (m_started < m_jobs.size()) {
        std::vector<job *> batch;
        const size_t end = std::min(m_jobs.size(), m_started + batchSize);
        for (size_t i = m_started; i < end; ++i)
            batch.push_back(m_jobs[i].get());
        m_started = end;
        m_pool->start([batch = std::move(batch)] {
            for (job *work : batch) {
                if (!work->photo.isEmpty())
                    work->thumb = make(work->photo);
                work->search = work->reader->makeSearchTexts();
            }
        });
    }
}

void thumbnailMaker::finish()
{
    startPending(kLastBatch);
    m_pool->waitForDone();
    for (const auto &work : m_jobs) {
        if (!work->photo.isEmpty())
            work->recipe->itsThumb = std::move(work->thumb);
        work->recipe->takeSearchTexts(std::move(work->search));
    }
    m_jobs.clear();
    m_started = 0;
}
