// Plays the outside services on the loopback, and keeps what they were sent.
#pragma once

#include "base/json.h"
#include "platform/services.h"

#include <functional>
#include <map>

namespace quorin::test {

struct ReceivedRequest {
    std::string method;
    std::string address;                        ///< Without "https://", as sent: "api.stripe.com/v1/prices?limit=1".
    std::map<std::string, std::string> headers; ///< Names in lower case.
    std::string body;
};

struct Reply {
    enum class Fault { none, dropped, cut_short };

    int status = 200;
    std::string body = "{}";
    std::map<std::string, std::string> headers;
    Fault fault = Fault::none;
};

class StandIn {
public:
    /// From now on the services' requests come here.
    explicit StandIn(platform::Services& services);
    ~StandIn();

    /// Answers the requests that begin so: "POST api.stripe.com/v1/prices". The latest match wins; without one the
    /// answer is 404. A handler runs while the command waits, so it can do what a user might do meanwhile.
    void on(std::string beginning, std::function<Reply(const ReceivedRequest&)> handler);
    void on(std::string beginning, Reply reply);

    std::vector<ReceivedRequest> requests() const;

private:
    struct Server;
    std::unique_ptr<Server> server_;
};

} // namespace quorin::test
