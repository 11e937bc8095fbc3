namespace tobrin::core {
const char* Version() {
  return "0.1";
}
}  // namespace tobrin::core
