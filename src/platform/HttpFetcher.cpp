#include "HttpFetcher.h"

#include "QtHttpFetcher.h"
#include "SeamSlot.h"

namespace {
SeamSlot<HttpFetcher, QtHttpFetcher> &slot()
{
    static SeamSlot<HttpFetcher, QtHttpFetcher> s;
    return s;
}
} // namespace

HttpFetcher *HttpFetcher::instance()
{
    return slot().get();
}

HttpFetcher *HttpFetcher::install(HttpFetcher *fetcher)
{
    return slot().install(fetcher);
}
