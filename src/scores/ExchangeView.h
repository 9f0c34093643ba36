#pragma once

#include "scores/WebsiteExchange.h"

// What the website exchange tells the window that shows it, as it happens.
// Each call may open a modal window: the exchange looks again afterwards
// whether it was cancelled meanwhile.
class ExchangeView {
public:
    // A fetch of the page begins (also the one after a posting): no page is
    // held until it ends.
    virtual void fetch_begun() = 0;
    virtual void fetch_ended(WebsiteExchange::FetchEnd end) = 0;
    // The page received could not be copied to the data folder; it is still
    // the one held.
    virtual void page_not_stored() = 0;
    // The mail is sent from now until posting_ended.
    virtual void posting_begun() = 0;
    virtual void posting_ended(const WebsiteExchange::PostingEnd& end) = 0;

protected:
    ~ExchangeView() = default;
};
