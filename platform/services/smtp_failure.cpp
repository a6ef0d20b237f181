// Why a mail was not sent, in the words a user reads: the server named, the reason plain, the
// server's own words kept where it gave some.
#include <curl/curl.h>

#include <cerrno>
#include <string>

#include "platform/core/text.h"
#include "platform/services/smtp.h"

namespace services {

namespace {

// Returns true for reply codes 530, 535 and 538, or when the server's text, lowercased, holds
// "authentication required" or "must authenticate". MailRefusalText asks it only at the Sender
// step, so that a server wanting a login is not reported as refusing the address.
bool AsksForLogin(int code, std::string_view serverText) {
    if (code == 530 || code == 535 || code == 538) return true;
    const std::string lower = vb::LCase(serverText);
    return lower.find("authentication required") != std::string::npos || lower.find("must authenticate") != std::string::npos;
}

}  // namespace

// The step picks what was refused, a 4xx code adds that it may work later, and the server's text
// follows. For example, 450 at Recipient for host mx and recipient ann@x gives "The mail server mx
// refused the recipient's address ann@x for now; try again later."
std::string MailRefusalText(const MailRefusal& r) {
    const std::string server = "The mail server " + r.host;
    std::string text;
    switch (r.step) {
    case MailStep::Greeting: text = server + " did not take the connection"; break;
    case MailStep::Sender:
        text = AsksForLogin(r.code, r.serverText)
                   ? server + " takes mail only from users who log in, which this program cannot do"
                   : server + " refused the sender's address " + r.sender;
        break;
    case MailStep::Recipient: text = server + " refused the recipient's address " + r.recipient; break;
    case MailStep::Mail: text = server + " refused the mail"; break;
    }
    // A code of 4xx: the server may take it later.
    if (r.code >= 400 && r.code <= 499) text += " for now; try again later";
    // The period comes after the 4xx note, so it closes the whole sentence before the server's
    // words.
    text += ".";
    // An empty server text adds nothing, so the sentence ends at the period.
    if (!r.serverText.empty()) text += " (The server said: " + r.serverText + ")";
    return text;
}

std::string MailTransferFailureText(const MailTransferFailure& f) {
    const std::string server = "The mail server " + f.host;
    const std::string port = std::to_string(f.port);
    // This is checked before the code, so a timeout or a broken connection after the final dot is
    // never worded as a plain failure. Only a timeout says "did not confirm"; any other code says
    // the connection ended.
    if (f.mayHaveBeenSent) {
        return (f.code == CURLE_OPERATION_TIMEDOUT ? server + " did not confirm the mail in time"
                                                   : "The connection to the mail server " + f.host + " ended before it confirmed the mail") +
               "; the whole mail went out, so it may have been sent.";
    }
    switch (f.code) {
    case CURLE_COULDNT_RESOLVE_HOST: return server + " could not be found.";
    case CURLE_COULDNT_CONNECT:
        // ECONNREFUSED means something at the host turned the connection down. Any other system
        // error means the host was not reached at all.
        return f.osError == ECONNREFUSED ? server + " refused the connection on port " + port + "."
                                         : server + " could not be reached on port " + port + ".";
    case CURLE_OPERATION_TIMEDOUT: return server + " did not answer in time.";
    case CURLE_PEER_FAILED_VERIFICATION:
        return server + " could not prove who it is (its certificate is not trusted), so nothing was sent to it.";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return "A secure connection to the mail server " + f.host + " could not be made.";
    case CURLE_LOGIN_DENIED: return server + " refused the login.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "The connection to the mail server " + f.host + " was broken off.";
    case CURLE_WEIRD_SERVER_REPLY: return "What answers at " + f.host + " on port " + port + " is not a mail server.";
    // Any other code gives libcurl's text as it stands, without the server's name.
    default: return f.libraryText;
    }
}

}  // namespace services
