/*
 * Runs a small HTTP server on a loopback port. A listener thread accepts connections and gives
 * each a thread of its own, which reads one request, records it, picks the handler for it and
 * writes the reply. The handlers and the recorded requests are shared with the test's thread under
 * one mutex. To stop, the flag is set first and a connection made after it, since the listener
 * waits in a blocking accept.
 */
#include "support/stand_in.h"

#include "base/text.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <fmt/core.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <thread>

namespace quorin::test {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using Handler = std::function<Reply(const ReceivedRequest&)>;

ReceivedRequest read_request(tcp::socket& socket) {
    ReceivedRequest request;
    // The read may go past the blank line, so what follows `head_size` is already the start of the
    // body and stays there.
    const auto head_size = asio::read_until(socket, asio::dynamic_buffer(request.body), "\r\n\r\n");
    std::istringstream head{request.body.substr(0, head_size)};
    request.body.erase(0, head_size);

    head >> request.method >> request.address;
    // Drops the leading slash: "/api.stripe.com/v1/prices" becomes "api.stripe.com/v1/prices".
    request.address.erase(0, 1);
    // The first line read is the rest of the request line, which has no colon and so is passed
    // over.
    for (std::string line; std::getline(head, line);) {
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            request.headers[text::to_lower(line.substr(0, colon))] = text::trim(line.substr(colon + 1));
        }
    }
    if (const auto length = request.headers.find("content-length"); length != request.headers.end()) {
        // With a Content-Length of 100 and 30 bytes already read, 70 are still to come.
        const auto unread = std::stoul(length->second) - request.body.size();
        asio::read(socket, asio::dynamic_buffer(request.body), asio::transfer_exactly(unread));
    }
    return request;
}

void write_reply(tcp::socket& socket, const Reply& reply) {
    if (reply.fault == Reply::Fault::dropped) {
        return;
    }
    // A reply cut short promises one byte more than it sends: for "{}" it says 3 and sends 2, so
    // the client sees the connection end too early.
    const auto promised = reply.body.size() + (reply.fault == Reply::Fault::cut_short ? 1 : 0);
    auto text =
        fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\nConnection: close\r\n", reply.status, promised);
    for (const auto& [name, value] : reply.headers) {
        text += fmt::format("{}: {}\r\n", name, value);
    }
    asio::write(socket, asio::buffer(text + "\r\n" + reply.body));
}

} // namespace

struct StandIn::Server {
    asio::io_context context;
    tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::vector<std::pair<std::string, Handler>> handlers;
    std::vector<ReceivedRequest> received;
    // Declared last, so that the thread starts once the members it uses exist, and is joined
    // before they are destroyed.
    std::jthread listener{[this] { listen(); }};

    void listen() {
        std::vector<std::jthread> conversations;
        // The flag is looked at after each accept, so the connection that wakes the listener
        // starts no conversation. Leaving the function joins the conversations still running.
        for (auto socket = acceptor.accept(); !stopping; socket = acceptor.accept()) {
            conversations.emplace_back([this, open = std::move(socket)]() mutable { converse(std::move(open)); });
        }
    }

    void converse(tcp::socket socket) try {
        const auto request = read_request(socket);
        write_reply(socket, record(request)(request));
    } catch (const boost::system::system_error&) {
        // The client gave up waiting.
    }

    // Returns a copy of the handler, so that it runs after the lock is released and may itself
    // call on() or requests() without a deadlock.
    Handler record(const ReceivedRequest& request) {
        const std::lock_guard lock{mutex};
        received.push_back(request);
        for (const auto& [beginning, handler] : handlers) {
            if ((request.method + " " + request.address).starts_with(beginning)) {
                return handler;
            }
        }
        return [](const ReceivedRequest&) { return Reply{404}; };
    }
};

StandIn::StandIn(platform::Services& services) : server_(std::make_unique<Server>()) {
    services.stand_in = fmt::format("http://127.0.0.1:{}", server_->acceptor.local_endpoint().port());
}

StandIn::~StandIn() {
    // One last connection wakes the listener.
    server_->stopping = true;
    boost::system::error_code ignored;
    tcp::socket{server_->context}.connect(server_->acceptor.local_endpoint(), ignored);
}

void StandIn::on(std::string beginning, Handler handler) {
    const std::lock_guard lock{server_->mutex};
    // Put at the front, because record() takes the first match.
    server_->handlers.emplace(server_->handlers.begin(), std::move(beginning), std::move(handler));
}

void StandIn::on(std::string beginning, Reply reply) {
    on(std::move(beginning), [fixed = std::move(reply)](const ReceivedRequest&) { return fixed; });
}

std::vector<ReceivedRequest> StandIn::requests() const {
    const std::lock_guard lock{server_->mutex};
    return server_->received;
}

} // namespace quorin::test
