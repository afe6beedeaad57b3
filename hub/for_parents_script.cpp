// Parents' page links: the support mail with its subject and body escaped for a mailto:
// link, the store, privacy, terms and social pages, all through the engine's URL opener.
#include "hub/for_parents_script.h"

#include "engine/engine.h"
#include "hub/links.h"

namespace pk::hub {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Works byte by byte, so a UTF-8 letter of two bytes becomes two escapes: é gives %C3%A9.
std::string form_encode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // A plain char may be signed; without the cast a byte above 127 could give a negative
        // index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

const TypeInfo& ForParentsScript::describe() {
    static const TypeInfo info = pk::describe<ForParentsScript>("ForParentsScript").build();
    return info;
}

std::string ForParentsScript::MyEscapeURL(const std::string& url) {
    std::string escaped = form_encode(url);
    std::string out;
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

void ForParentsScript::on_press() {
    const std::string& name = object().name();
    if (name == "emailSend") {
        engine().open_url("mailto:" + Links::support_email() + "?subject=" +
                          MyEscapeURL("Pipkin Play - Feedback") + "&body=" + MyEscapeURL(""));
    } else if (name == "btnRate") {
        engine().open_url(Links::web_store_page(kOwnPackageId));
    } else if (name == "btnPrivacy") {
        engine().open_url(Links::privacy_page());
    } else if (name == "btnTerms") {
        engine().open_url(Links::terms_page());
    } else if (name == "facebookFollow") {
        engine().open_url(Links::facebook_page());
    } else if (name == "twitterFollow") {
        engine().open_url(Links::twitter_page());
    } else if (name == "btnDiary") {
        // The diary is read behind the same gate: only from this page.
        engine().load_scene("PlayDiaryScene");
    }
}

}  // namespace pk::hub
