#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QThreadPool;
class recipeClass;

// Makes the 36 x 36 thumbnails of recipe photos. A block reader alone makes the
// thumbnail of the photo it read at once. While a book loads, decoding a quarter of
// 5000 photos one after another would cost more than reading the whole file, so the
// loader keeps a thumbnailMaker for the length of the load: the readers then leave
// the thumbnails to it, it decodes them on worker threads while the file is read, and
// it hands them to the recipes on the caller's thread when the load ends.
//
// The same workers make every recipe's search texts meanwhile, so that the first search
// after opening a book finds them ready. For those a worker reads the recipe, which the
// loader no longer changes once it has handed the recipe over; only the caller's thread
// writes to a recipe.
class thumbnailMaker
{
public:
    thumbnailMaker();
    // Waits for the thumbnails still being made and hands them out (finish()).
    ~thumbnailMaker();
    thumbnailMaker(const thumbnailMaker &) = delete;
    thumbnailMaker &operator=(const thumbnailMaker &) = delete;

    // The thumbnail of a photo text, decoded in memory under Qt's image allocation
    // limit; a blank 36 x 36 picture when the text holds no readable picture.
    static QImage make(const QString &photo);

    // Whether a maker is collecting thumbnails (a book is loading).
    static bool collecting();

    // Queues the recipe (read whole, changed no more while the load runs): its photo's
    // thumbnail and its search texts are set by finish().
    void add(const std::shared_ptr<recipeClass> &recipe);
    // Waits for every queued thumbnail and search text and gives each to its recipe.
    void finish();

private:
    struct job;
    // Hands the recipes not yet handed over to the workers, batchSize at a time.
    void startPending(size_t batchSize);
    std::unique_ptr<QThreadPool> m_pool;
    std::vector<std::unique_ptr<job>> m_jobs;
    size_t m_started = 0; // jobs handed to the workers
    thumbnailMaker *m_previous = nullptr;
};
