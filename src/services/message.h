#pragma once
// An open message file "%s.msg": texts fetched by byte offset.
#include <string>

class Message {
 public:
  explicit Message(const char* name);
  std::string name;
};
