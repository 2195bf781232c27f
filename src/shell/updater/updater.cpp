/*
 * Finds a newer release, downloads its package and replaces the program file with it. The caller
 * passes resource ids between the steps: check holds a manifest, download reads that manifest and
 * holds the verified package, and install takes the package out again. The held resources are
 * shared under one mutex, which hold, held and close each lock for their own access to the map, so
 * none of them may be called with the lock already taken.
 */
#include "shell/updater/updater.h"

#include "base/error.h"
#include "base/text.h"
#include "formats/zip_reader.h"
#include "platform/http.h"
#include "platform/identity.h"
#include "platform/program.h"
#include "shell/updater/signature.h"
#include "shell/updater/version.h"

#include <algorithm>

namespace quorin::shell {
namespace {

namespace http = platform::http;

constexpr int no_content = 204;
// 1 GiB, the limit passed on when the program is read out of a ZIP.
constexpr std::uint64_t largest_program = std::uint64_t{1} << 30;
constexpr std::chrono::seconds manifest_timeout{60};
/// Time enough for the program over a slow line; a server that stops sending mustn't hold the download for ever.
constexpr std::chrono::minutes package_timeout{20};

http::Response fetch(http::Request request, std::chrono::milliseconds timeout) {
    require(request.url.starts_with("https://"), "The update isn't offered over https, so it wasn't downloaded. Try "
                                                 "again later.");
    request.follow_redirects = true;
    request.timeout = timeout;
    auto response = http::send(request);
    // A timeout is told apart first, because the next check would report it as a general failure.
    require(response.outcome != http::Response::Outcome::timed_out,
            "The update server stopped answering, so the update wasn't downloaded. Check the connection to the "
            "internet, then try again.");
    require(response.outcome == http::Response::Outcome::complete,
            "The update couldn't be downloaded ({}). Check the connection to the internet, then try again.",
            text::to_lower(response.failure));
    require(response.is_success(), "Download request failed with status: {}", response.status);
    return response;
}

/// A package is the program file, or a ZIP that holds it.
std::string unpack(std::string package) {
    // ZIP files begin with these two letters; other packages are taken to be the program itself.
    if (package.starts_with("PK")) {
        const auto archive = formats::ZipReader::open_bytes(package);
        for (const auto& member : archive.members()) {
            // Just the last part of the path counts, so the program may lie in a folder of the
            // archive.
            if (Path{member.name}.filename() == platform::package_name) {
                return archive.read(member, largest_program);
            }
        }
    }
    // Also reached by a ZIP without the program in it. The archive then comes back unchanged, and
    // install's is_program check has to judge it.
    return package;
}

/// The signed comment names the release, as in "version:1.10.0 platform:linux-x86_64". Without it an older package,
/// validly signed, could be offered as the newest and take the program back to a release with known faults.
void require_signed_as(std::string_view comment, std::string_view version) {
    const auto words = text::words(comment);
    // Compares whole words: "version:1.10.0-beta" doesn't pass for version 1.10.0, as a search
    // within the text would let it.
    const auto says = [&](std::string_view word) { return std::ranges::find(words, word) != words.end(); };
    require(says(fmt::format("version:{}", version)) && says(fmt::format("platform:{}", platform_key)),
            "The signature is for another release than version {} for {}", version, platform_key);
}

} // namespace

std::optional<Update> Updater::check() {
    require(release_.update_endpoint.starts_with("https://"), "The update server's address must begin with https.");
    const auto response = fetch({.url = std::string{release_.update_endpoint}}, manifest_timeout);
    // A 204 is the server's way to say there is nothing newer. It has no body, so it must be
    // settled before the parsing.
    if (response.status == no_content) {
        return std::nullopt;
    }
    // A page of a proxy or of maintenance in its place would otherwise answer in the JSON parser's words.
    const auto read = json::try_parse(response.body);
    require(read.has_value(), "The update server's answer couldn't be read, so no update was looked for. Try again "
                              "later.");
    const auto& document = *read;
    const auto manifest = read_manifest(document);
    // An equal or older version ends here too, before anything is held.
    if (!is_newer(manifest.version, release_.version)) {
        return std::nullopt;
    }
    return Update{hold(manifest), std::string{release_.version}, manifest.version, manifest.published, manifest.notes,
                  document};
}

ResourceId Updater::download(ResourceId update, const Listener& listener) {
    using json::Object;
    // A copy, so the lock isn't kept during the download and the update may be closed meanwhile.
    // The manifest stays held, so a failed download can be tried again with the same id.
    const auto manifest = held<Manifest>(update);
    // The flag lives in the lambda and makes the first piece send "Started" and then its own
    // "Progress"; later pieces send only "Progress". A body without pieces never sends "Started".
    // An unknown total becomes a null contentLength.
    const auto report = [&, started = false](std::size_t size, std::optional<std::int64_t> total) mutable {
        if (!std::exchange(started, true)) {
            listener(Object{{"event", "Started"},
                            {"data", Object{{"contentLength", total ? json::Value{*total} : nullptr}}}});
        }
        listener(Object{{"event", "Progress"}, {"data", Object{{"chunkLength", static_cast<std::int64_t>(size)}}}});
    };
    auto package = fetch({.url = manifest.url, .on_piece = report}, package_timeout).body;
    // Tells of the transfer alone: the checks below can still refuse the package, and then no id
    // is returned.
    listener(Object{{"event", "Finished"}});

    // The comment is compared only after verify_signature has returned it, since its words count
    // for nothing until the key is known to have signed them.
    require_signed_as(verify_signature(package, manifest.signature, release_.update_public_key), manifest.version);
    return hold(std::move(package));
}

void Updater::install(ResourceId package) {
    auto bytes = held<std::string>(package);
    // Gives the id up before anything is tried, so a failed install needs a new download. If two
    // calls copy the same package, only one gets past this line.
    close(package);
    const auto program = unpack(std::move(bytes));
    require(platform::is_program(program), "The package doesn't hold the program.");
    try {
        platform::replace_program(program_, program);
    } catch (const AppError& error) {
        // Says the failure again with the folder in it, which is where the user would have to
        // look.
        refuse("The program couldn't be replaced in {}: {}", program_.parent_path().native(), error.text());
    }
}

void Updater::close(ResourceId resource) {
    const std::lock_guard lock{mutex_};
    require(resources_.erase(resource) == 1, "The resource id {} is invalid.", resource);
}

ResourceId Updater::hold(Resource resource) {
    const std::lock_guard lock{mutex_};
    // Ids count up from 1 under the lock, so two callers can't be given the same one.
    resources_.emplace(++last_id_, std::move(resource));
    return last_id_;
}

// An id of the other kind is refused just like an unknown one: install can't be given the id of an
// update.
template <class Kind>
Kind Updater::held(ResourceId resource) {
    const std::lock_guard lock{mutex_};
    const auto found = resources_.find(resource);
    require(found != resources_.end() && std::holds_alternative<Kind>(found->second), "The resource id {} is invalid.",
            resource);
    return std::get<Kind>(found->second);
}

} // namespace quorin::shell
