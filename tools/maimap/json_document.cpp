// The envelope every --json document shares.
#include "json_document.h"

#include <cstdio>

#include "display_text.h"

void PrintJsonDocument(const std::string &command, nlohmann::json body) {
    body["schemaVersion"] = JSON_SCHEMA_VERSION;
    body["command"] = command;
    // Names are bytes: one that is not UTF-8 is replaced where it breaks
    // rather than ending the document.
    std::printf("%s\n", TerminalSafeJson(body.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)).c_str());
}

nlohmann::json JsonText(const std::string &text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }
