# Seeds just beyond each size limit of the parsers fuzzed, made from the small
# seeds at build time, so that even a short run starts at every limit:
#   cmake -DSEEDS=tests/fuzz/seeds -DCORPUS=<build>/tests/fuzz/corpus -P LargeSeeds.cmake
# The limits: a replay file 4 MiB, a posting mail 3584 KiB, its text 64 KiB
# and each replay it carries 128 KiB, the head of an HTTP reply 64 KiB.

set(kib 1024)

# `count` bytes of the letter x, for padding header lines.
function(padding out count)
  string(REPEAT "x" ${count} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A copy of `seed` with `insert` put before the first `before`, as `name`.
function(seed_with_insert seed before insert name)
  file(READ "${seed}" text)
  string(FIND "${text}" "${before}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${seed} holds no \"${before}\"")
  endif()
  string(SUBSTRING "${text}" 0 ${at} head)
  string(SUBSTRING "${text}" ${at} -1 tail)
  file(WRITE "${name}" "${head}${insert}${tail}")
endfunction()

# A replay file of takings back, beyond 4 MiB.
file(READ "${SEEDS}/replay_file.txt" replay)
math(EXPR undos "(4 * ${kib} * ${kib}) / 2 + ${kib}")
string(REPEAT "u\n" ${undos} steps)
string(REPLACE "\nscore " "\n${steps}score " replay "${replay}")
file(WRITE "${CORPUS}/replay_file/beyond_the_size_limit.txt" "${replay}")

# Posting mails whose text passes 64 KiB, and whose whole passes 3584 KiB.
math(EXPR over_text "65 * ${kib}")
padding(pad ${over_text})
seed_with_insert("${SEEDS}/posting_mail.txt" "Date:" "X-Padding: ${pad}\r\n"
  "${CORPUS}/posting_mail/text_beyond_the_size_limit.txt")
math(EXPR over_mail "3585 * ${kib}")
padding(pad ${over_mail})
seed_with_insert("${SEEDS}/posting_mail.txt" "Date:" "X-Padding: ${pad}\r\n"
  "${CORPUS}/posting_mail/beyond_the_size_limit.txt")

# The same for a mail with replays; and one whose replay passes 128 KiB, as
# zero bytes in front of it (76 base64 letters are 57 bytes).
set(mail "${SEEDS}/replay_attachment/verified.eml")
seed_with_insert("${mail}" "Date:" "X-Padding: ${pad}\r\n" "${CORPUS}/replay_attachment/beyond_the_size_limit.eml")
string(REPEAT "A" 76 line)
math(EXPR lines "129 * ${kib} / 57 + 1")
string(REPEAT "${line}\r\n" ${lines} zeros)
seed_with_insert("${mail}" "b3JiZWxpbmUtcmVwbGF5" "${zeros}" "${CORPUS}/replay_attachment/replay_beyond_the_size_limit.eml")

# An HTTP reply whose head passes 64 KiB; its first byte stays the size of the
# pieces it arrives in.
padding(pad ${over_text})
seed_with_insert("${SEEDS}/http_reply_length.txt" "Content-Length:" "X-Padding: ${pad}\r\n"
  "${CORPUS}/http_reply/head_beyond_the_size_limit.txt")
