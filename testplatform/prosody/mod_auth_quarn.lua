-- Accounts of the platform's messenger server: a member signs in with the member number as
-- user name and a live access token of the platform as password. Prosody keeps no passwords;
-- every sign-in asks the platform (its "xmpp" routes), so renewed tokens work at once and
-- revoked ones stop. The member's nickname and picture address are mirrored into the
-- member's vCard, which is what friends read and what the user search looks through.

local new_sasl = require "util.sasl".new;
local json = require "util.json";
local st = require "util.stanza";
local http = require "socket.http";
local ltn12 = require "ltn12";
local jid_split = require "util.jid".split;
local socket = require "socket";
local now = require "util.time".now;

local host = module.host;
local platform = assert(module:get_option_string("quarn_platform"), "quarn_platform is not set");
local vcards = module:open_store("vcard");

local function form_escape(text)
	return (tostring(text):gsub("[^%w%-%._~]", function(c) return string.format("%%%02X", c:byte()); end));
end

-- POSTs a form to the platform and returns the reply's "value" when its "result" is "0".
local function ask(path, fields)
	local parts = {};
	for name, value in pairs(fields) do
		parts[#parts + 1] = form_escape(name) .. "=" .. form_escape(value);
	end
	local body = table.concat(parts, "&");
	local chunks = {};
	local ok, code = http.request{
		url = platform .. path;
		-- The body goes out in a write of its own: without this, Nagle holds it until the
		-- headers are acknowledged, and Prosody waits on every card it asks for.
		create = function()
			local conn = socket.tcp();
			conn:setoption("tcp-nodelay", true);
			return conn;
		end;
		method = "POST";
		headers = {
			["Content-Type"] = "application/x-www-form-urlencoded";
			["Content-Length"] = tostring(#body);
		};
		source = ltn12.source.string(body);
		sink = ltn12.sink.table(chunks);
	};
	if not ok or code ~= 200 then
		module:log("warn", "Platform did not answer %s (%s)", path, tostring(code));
		return nil;
	end
	local reply = json.decode(table.concat(chunks));
	if type(reply) ~= "table" or tostring(reply.result) ~= "0" then
		return nil;
	end
	return reply.value;
end

local function mirror_vcard(username, member)
	if type(member) ~= "table" then return; end
	local vcard = st.stanza("vCard", { xmlns = "vcard-temp" });
	vcard:text_tag("NICKNAME", tostring(member.nickname or ""));
	if member.profile_img and member.profile_img ~= "" then
		vcard:tag("PHOTO"):text_tag("EXTVAL", tostring(member.profile_img)):up();
	end
	vcards:set(username, st.preserialize(vcard));
end

local function members()
	local list = ask("/msg/v1.0/xmpp/members", { server = host });
	if type(list) ~= "table" then return {}; end
	return list;
end

local provider = { name = "quarn" };

function provider.test_password(username, password)
	local member = ask("/msg/v1.0/xmpp/auth", { user = username, server = host, token = password });
	if not member then
		return nil, "not authorized";
	end
	mirror_vcard(username, member);
	return true;
end

function provider.get_password()
	return nil, "passwords are the platform's";
end

function provider.set_password()
	return nil, "passwords are the platform's";
end

-- The member a look-up has just answered. The router asks whether an account exists right
-- before the card hook below asks for its card; one answer serves both, so a friend's card costs
-- one request to the platform, not two. Kept for a moment only, so changes still show at once.
local recent = { username = nil, member = nil, at = 0 };
local recent_lifetime = 0.1;

local function member_of(username)
	local list = ask("/msg/v1.0/xmpp/members", { server = host, user = username });
	local member = type(list) == "table" and list[1] or nil;
	recent.username, recent.member, recent.at = username, member, now();
	return member;
end

local function recent_member_of(username)
	if recent.username == username and recent.member and now() - recent.at < recent_lifetime then
		return recent.member;
	end
	return member_of(username);
end

function provider.user_exists(username)
	return member_of(username) ~= nil;
end

-- Every member of the platform, with the vCards brought up to date on the way.
function provider.users()
	local names = {};
	for _, member in ipairs(members()) do
		if type(member) == "table" and member.user then
			local username = tostring(member.user);
			mirror_vcard(username, member);
			names[#names + 1] = username;
		end
	end
	local i = 0;
	return function()
		i = i + 1;
		return names[i];
	end
end

function provider.create_user()
	return nil, "accounts are the platform's";
end

function provider.delete_user()
	return nil, "accounts are the platform's";
end

function provider.get_sasl_handler()
	return new_sasl(host, {
		plain_test = function(_, username, password)
			return provider.test_password(username, password), true;
		end;
	});
end

module:add_item("auth-provider", provider);

-- A member's card is the platform's: refresh it before the vCard module answers, so that
-- members who never signed in have one too and changes on the platform show at once.
module:hook("iq/bare/vcard-temp:vCard", function(event)
	local stanza = event.stanza;
	if stanza.attr.type ~= "get" or not stanza.attr.to then return; end
	local username, target_host = jid_split(stanza.attr.to);
	if target_host ~= host or not username then return; end
	local member = recent_member_of(username);
	if member then
		mirror_vcard(username, member);
	end
end, 10);
