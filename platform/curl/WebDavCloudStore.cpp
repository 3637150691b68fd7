/*
 * Keeps files on a WebDAV server by turning each store operation into one or more HTTP requests
 * through libcurl. Reading, writing, listing and folder making build a method, path and headers,
 * hand them to Request, and translate the returned HTTP status into a ServiceStatus. One curl
 * handle is shared by all requests of a store, so calls on the same store must not overlap; only
 * the cancel flag is atomic, for another thread to set. A status of 0 stands for a request that
 * got no complete answer, whether from cancelling, a timeout or a network error.
 */
#include "platform/curl/WebDavCloudStore.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace platform {

namespace {

constexpr long kTimeoutSeconds = 20;
// 16u << 20 is 16,777,216 bytes. Collect checks the running total against it, so the limit also
// holds for replies that arrive in many chunks.
constexpr size_t kMaxReply = 16u << 20;  // a saved game is kilobytes; a reply far beyond is not ours
// WriteAtomic and CheckWritable start their temporary names with this and List skips such names,
// so a half-finished upload never shows up as a saved file.
constexpr const char* kTempPrefix = ".part-";

std::once_flag g_curlInit;
// Shared by all stores in the process; together with the process id it keeps two writes of the
// same path from using one temporary name.
std::atomic<unsigned> g_counter{0};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::vector<uint8_t>*>(user);
    const size_t n = size * count;
    // Returning fewer bytes than were offered makes libcurl abort the transfer, so an oversized
    // reply ends with status 0 rather than a truncated body.
    if (out->size() + n > kMaxReply) return 0;
    out->insert(out->end(), data, data + n);
    return n;
}

struct Upload {
    const std::vector<uint8_t>* body;
    size_t at = 0;
};

// libcurl asks this while a transfer runs; non-zero ends it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Hands libcurl the next piece of the body, at most as much as its buffer holds. Once everything
// is sent n is 0, which libcurl takes as the end of the upload.
size_t Feed(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->body->size() - up->at);
    if (n) std::memcpy(buffer, up->body->data() + up->at, n);
    up->at += n;
    return n;
}

// Each '/'-separated segment percent-encoded (our names are already safe; this keeps it so).
std::string EncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that the shift gives an index from 0 to 15 for non-ASCII
    // ones too: a space (0x20) becomes %20 and the byte 0xC3 becomes %C3.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '@') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string DecodePercent(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands, so std::stoi below only ever
        // sees valid hex.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The text of every <...:href> or <href> element.
std::vector<std::string> Hrefs(const std::string& xml) {
    std::vector<std::string> out;
    size_t at = 0;
    // Searching for the tag's end matches whatever namespace prefix the server chose. It also
    // finds closing tags, which the '/' test after the nearest '<' steps over.
    while ((at = xml.find("href>", at)) != std::string::npos) {
        const size_t open = xml.rfind('<', at);
        if (open == std::string::npos || xml[open + 1] == '/') {
            at += 5;
            continue;
        }
        const size_t start = at + 5;
        const size_t end = xml.find('<', start);
        if (end == std::string::npos) break;
        out.push_back(xml.substr(start, end - start));
        at = end;
    }
    return out;
}

std::string WithoutUserInfo(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t hostEnd = url.find('/', scheme + 3);
    const size_t at = url.find('@', scheme + 3);
    // An '@' after the first '/' belongs to the path and stays. With u:p@host/x/ after the scheme
    // the '@' comes before the slash, and host/x/ is left.
    if (at == std::string::npos || (hostEnd != std::string::npos && at > hostEnd)) return url;
    return url.substr(0, scheme + 3) + url.substr(at + 1);
}

}  // namespace

std::optional<std::string> ReadWebDavPassword(const std::string& passwordFile, std::string* error) {
    // A variable that is set but empty counts as not set, and the file is tried next.
    if (const char* env = std::getenv(kWebDavPasswordEnv); env && *env) return std::string(env);
    if (passwordFile.empty()) {
        if (error) *error = std::string("no password: set ") + kWebDavPasswordEnv + " or name a password file";
        return std::nullopt;
    }
    struct stat st {};
    if (::stat(passwordFile.c_str(), &st) != 0) {
        if (error) *error = "cannot read the password file " + passwordFile;
        return std::nullopt;
    }
    // Any permission bit for group or others is enough to refuse: mode 0640 leaves 040 after the
    // mask, while 0600 leaves 0. The file must also belong to the user running the program.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::getuid()) {
        if (error) *error = "the password file " + passwordFile + " may be read by others (chmod 600 it)";
        return std::nullopt;
    }
    std::ifstream in(passwordFile);
    std::string line;
    if (!in || !std::getline(in, line)) {
        if (error) *error = "cannot read the password file " + passwordFile;
        return std::nullopt;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

struct WebDavCloudStore::Reply {
    long status = 0;  // 0: no answer
    bool certificateRefused = false;
    std::vector<uint8_t> body;
};

WebDavCloudStore::WebDavCloudStore(WebDavAccount account) : account_(std::move(account)) {
    // libcurl's global setup has to come before the first easy handle and is done once per
    // process, however many stores are made.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // UrlOf simply appends the path, so without this slash the last folder and the file name would
    // run together.
    if (account_.url.empty() || account_.url.back() != '/') account_.url += '/';
    curl_ = curl_easy_init();
}

WebDavCloudStore::~WebDavCloudStore() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
    // Not left in freed memory longer than needed.
    std::fill(account_.password.begin(), account_.password.end(), '\0');
}

std::string WebDavCloudStore::Describe() const { return WithoutUserInfo(account_.url); }

std::string WebDavCloudStore::UrlOf(const std::string& path) const { return account_.url + EncodePath(path); }

WebDavCloudStore::Reply WebDavCloudStore::Request(const std::string& method, const std::string& path,
                                                  const std::vector<uint8_t>* body,
                                                  const std::vector<std::string>& headers) {
    Reply reply;
    auto* curl = static_cast<CURL*>(curl_);
    // Checked before anything is sent: after SetCancelled(true) each further request returns
    // status 0 at once, until the flag is cleared.
    if (!curl || cancelled_) return reply;
    // Clears the options of the previous request, such as upload mode or a custom method, but
    // keeps open connections for reuse.
    curl_easy_reset(curl);
    const std::string url = UrlOf(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    // libcurl calls the progress function only when this is off; without it a running transfer
    // could not be cancelled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);
    if (!account_.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, account_.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, account_.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    Upload upload{body};
    // In upload mode libcurl sends PUT itself and pulls the body through Feed, so a PUT needs a
    // non-null body, though it may be empty.
    if (method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, Feed);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (body) {
            // libcurl does not copy these bytes; the caller's vector has to live until the
            // transfer has ended.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body->data()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        }
    }
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    // No "Expect: 100-continue" round trip for small uploads.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    const CURLcode done = curl_easy_perform(curl);
    // After any failure the status stays 0, even if the server had begun to answer, so callers
    // must look at it before they use the body.
    if (done == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.certificateRefused = done == CURLE_PEER_FAILED_VERIFICATION || done == CURLE_SSL_CERTPROBLEM;
    // The handle only points to the header list, so it can be freed only after the transfer.
    curl_slist_free_all(list);
    return reply;
}

bool WebDavCloudStore::CheckWritable(std::string* error) {
    if (!curl_) {
        if (error) *error = "no HTTP client";
        return false;
    }
    const Reply root = Request("PROPFIND", "", nullptr, {"Depth: 0"});
    // Comes before the status test because a refused certificate also leaves the status at 0 and
    // would be reported as an unreachable server.
    if (root.certificateRefused) {
        if (error) *error = "the certificate of " + Describe() + " could not be verified; nothing was sent";
        return false;
    }
    if (root.status == 0) {
        if (error) *error = "cannot reach " + Describe();
        return false;
    }
    if (root.status == 401 || root.status == 403) {
        if (error) *error = "the server at " + Describe() + " refused the user name or password";
        return false;
    }
    if (root.status == 404 && MakeFolder("") != ServiceStatus::Success) {
        if (error) *error = "cannot make the folder " + Describe();
        return false;
    }
    // Being able to read the folder does not prove that it can be written, so a one-byte file is
    // put there and removed again.
    const std::string probe = std::string(kTempPrefix) + "probe-" + std::to_string(getpid());
    const std::vector<uint8_t> one{'1'};
    const Reply put = Request("PUT", probe, &one, {});
    if (put.status < 200 || put.status >= 300) {
        if (error) *error = "cannot write at " + Describe() + " (HTTP " + std::to_string(put.status) + ")";
        return false;
    }
    Request("DELETE", probe, nullptr, {});
    return true;
}

ServiceStatus WebDavCloudStore::Read(const std::string& path, std::vector<uint8_t>* out) {
    Reply r = Request("GET", path, nullptr, {});
    if (r.status == 0) return ServiceStatus::Unreachable;
    if (r.status == 404) return ServiceStatus::NotFound;
    // *out is changed only on a 200, so the caller's old contents survive a failure.
    if (r.status != 200) return ServiceStatus::Failed;
    *out = std::move(r.body);
    return ServiceStatus::Success;
}

ServiceStatus WebDavCloudStore::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file sits in the target's own folder: for "a/b" with process id 70 and counter
    // 3 it is "a/.part-b-70-3".
    const std::string temp = folder + kTempPrefix + name + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(g_counter.fetch_add(1));
    const Reply put = Request("PUT", temp, &bytes, {});
    if (put.status == 0) return ServiceStatus::Unreachable;
    if (put.status < 200 || put.status >= 300) return ServiceStatus::Failed;
    // The server replaces the old file only once the new one is completely uploaded, so a broken
    // upload leaves the old one intact. Destination must be a full, encoded URL.
    const Reply move = Request("MOVE", temp, nullptr, {"Destination: " + UrlOf(path), "Overwrite: T"});
    if (move.status < 200 || move.status >= 300) {
        Request("DELETE", temp, nullptr, {});
        return move.status == 0 ? ServiceStatus::Unreachable : ServiceStatus::Failed;
    }
    return ServiceStatus::Success;
}

ServiceStatus WebDavCloudStore::List(const std::string& folder, std::vector<std::string>* names) {
    names->clear();
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::string ask =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/>"
        "</D:prop></D:propfind>";
    const std::vector<uint8_t> body(ask.begin(), ask.end());
    const Reply r = Request("PROPFIND", dir, &body, {"Depth: 1", "Content-Type: application/xml"});
    if (r.status == 0) return ServiceStatus::Unreachable;
    // A folder that does not exist yet lists as empty, not as an error.
    if (r.status == 404) return ServiceStatus::Success;
    if (r.status != 207) return ServiceStatus::Failed;
    for (const std::string& href : Hrefs(std::string(r.body.begin(), r.body.end()))) {
        const std::string decoded = DecodePercent(href);
        if (decoded.empty() || decoded.back() == '/') continue;  // the folder itself and sub-folders
        // Servers may answer with a full URL or just a path; the part after the last '/' is the
        // name in both cases.
        const std::string name = decoded.substr(decoded.rfind('/') + 1);
        if (name.empty() || name.rfind(kTempPrefix, 0) == 0) continue;
        names->push_back(name);
    }
    return ServiceStatus::Success;
}

ServiceStatus WebDavCloudStore::MakeFolder(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // MKCOL makes a single level; a missing parent gives another status and ends as Failed.
    const Reply r = Request("MKCOL", dir, nullptr, {});
    if (r.status == 0) return ServiceStatus::Unreachable;
    // 405: it exists already.
    return (r.status == 201 || r.status == 405 || r.status == 200) ? ServiceStatus::Success : ServiceStatus::Failed;
}

}  // namespace platform
