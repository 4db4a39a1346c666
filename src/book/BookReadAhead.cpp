#include "BookReadAhead.h"

#include "BlockFields.h"
#include "bookProgress.h"
#include "recipeList.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// What tells a file apart from itself rewritten or replaced: its identity on the disk,
// its length and the moments its contents and its entry last changed.
struct fileStamp
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static fileStamp of(const QString &path)
    {
        fileStamp stamp;
        struct stat info{};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return stamp;
        stamp.known = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        stamp.changed = info.st_ctim;
        return stamp;
    }

    bool operator==(const fileStamp &other) const
    {
        return known && other.known && device == other.device && inode == other.inode
            && size == other.size && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec
            && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct readAhead
{
    QString path;
    fileStamp stamp;
    std::unique_ptr<recipeList> book;
    qint64 result = 0;
    BlockFields::sharedChanges changes;
};

std::unique_ptr<readAhead> gAhead;

// Shows nothing; stops the load when asked to, or once it met a name the open must add.
class stopWhen : public bookProgress
{
public:
    stopWhen(const std::function<bool()> &stop, const BlockFields::sharedChanges &changes)
        : m_stop(stop)
        , m_changes(changes)
    {
    }
    void begin(const QString &) override {}
    void setValue(double) override {}
    void end() override {}
    bool shouldStop() const override { return m_changes.unknownName || (m_stop && m_stop()); }

private:
    const std::function<bool()> &m_stop;
    const BlockFields::sharedChanges &m_changes;
};

} // namespace

void BookReadAhead::read(const QString &path, const std::function<bool()> &stop)
{
    drop();
    if (path.isEmpty())
        return;
    auto ahead = std::make_unique<readAhead>();
    ahead->path = QFileInfo(path).absoluteFilePath();
    ahead->stamp = fileStamp::of(ahead->path);
    if (!ahead->stamp.known)
        return;
    ahead->book = std::make_unique<recipeList>();
    {
        const BlockFields::holdChanges hold(ahead->changes);
        stopWhen progress(stop, ahead->changes);
        ahead->result = ahead->book->loadFile(ahead->path, &progress);
    }
    // Anything but a whole book is read again by the open, which says what is wrong.
    if (!recipeList::isWholeBook(ahead->result) || ahead->changes.unknownName)
        return;
    gAhead = std::move(ahead);
}

std::unique_ptr<recipeList> BookReadAhead::take(const QString &path, qint64 *result)
{
    const std::unique_ptr<readAhead> ahead = std::move(gAhead);
    if (!ahead || path.isEmpty() || QFileInfo(path).absoluteFilePath() != ahead->path
        || !(fileStamp::of(ahead->path) == ahead->stamp))
        return nullptr;
    ahead->changes.apply();
    if (result)
        *result = ahead->result;
    return std::move(ahead->book);
}

void BookReadAhead::drop()
{
    gAhead.reset();
}

bool BookReadAhead::holdsBook()
{
    return gAhead != nullptr;
}
