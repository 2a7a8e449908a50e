#pragma once
// The requests of one list may overlap (paging, searching, refreshing): each is numbered when sent,
// and only the reply to the latest is taken; an older reply that arrives late is dropped.

#include <QtGlobal>

class LatestRequest
{
public:
    // Numbers a request about to be sent; every reply still on its way becomes stale.
    quint64 next() { return ++m_latest; }
    bool isLatest(quint64 request) const { return request == m_latest; }

private:
    quint64 m_latest = 0;
};
