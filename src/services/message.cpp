#include "services/message.h"

Message::Message(const char* fileName) : name(fileName) {}
