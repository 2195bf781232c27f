#include "support/checks.h"
#include "support/stand_in.h"

#include <future>

namespace quorin::test {
namespace {

class OutsideService : public testing::Test {
protected:
    platform::Answer send(std::string key = "secret") const {
        return services.send_and_read(
            {.url = "https://api.example/v1/things?a=%20", .headers = {{"X-Key", std::move(key)}}, .body = "sent"},
            "Example");
    }

    // Declared before the server, which is built from it and so must be destroyed first.
    platform::Services services;
    StandIn server{services};
};

TEST_F(OutsideService, IsSentTheRequestAndNothingMore) {
    server.on("POST api.example/v1/things?a=%20", {402, R"( {"error": 1} )"});
    const auto answer = send();
    EXPECT_EQ(answer.status, 402);
    EXPECT_EQ(answer.body["error"], 1);

    const auto request = server.requests().at(0);
    EXPECT_EQ(request.body, "sent");
    EXPECT_EQ(request.headers.at("x-key"), "secret");
    EXPECT_FALSE(request.headers.contains("user-agent"));
    // Sent as it stands, the line break would end X-Key and begin a second header, so the request
    // has to fail instead.
    EXPECT_THAT(error_of([&] { send("secret\r\nX-More: 1"); }), StartsWith("Couldn't set up the connection: "));
}

TEST_F(OutsideService, MayAnswerWithAnythingButIsNeverFollowedElsewhere) {
    const Reply replies[] = {
        {500, "<html>"},
        {200, ""},
        {.body = "{}", .fault = Reply::Fault::cut_short},
        {307, "", {{"Location", *services.stand_in + "/elsewhere"}}},
    };
    for (const auto& reply : replies) {
        server.on("POST", reply);
        const auto answer = send();
        EXPECT_EQ(answer.status, reply.status);
        EXPECT_EQ(answer.body, nullptr);
    }
    EXPECT_THAT(server.requests(), SizeIs(4));
}

TEST_F(OutsideService, IsNamedWhenNoAnswerComes) {
    server.on("POST", {.fault = Reply::Fault::dropped});
    EXPECT_EQ(error_of([&] { send(); }), "Couldn't reach Example. Check the internet connection and try again.");

    // The handler waits on this promise, so no reply can beat the 50 ms timeout, however slow the
    // machine; set_value() then lets the handler finish.
    std::promise<void> given_up;
    server.on("POST", [held = given_up.get_future().share()](const ReceivedRequest&) {
        held.wait();
        return Reply{};
    });
    services.timeout = std::chrono::milliseconds{50};
    EXPECT_EQ(error_of([&] { send(); }), "Example took too long to answer. Try again.");
    given_up.set_value();
}

} // namespace
} // namespace quorin::test
