-- The platform's messenger service speaks through the server: what it has queued for members
-- of this host (a game that starts or ends, for one) is fetched from the platform and sent to
-- the member from the host's own address, which is the only sender clients take such payloads
-- from. Fetched one request at a time, a short while after the last answer; asking never
-- blocks the server.

local http = require "net.http";
local json = require "util.json";
local st = require "util.stanza";
local jid_split = require "util.jid".split;

local host, platform = module.host, assert(module:get_option_string("quarn_platform"), "quarn_platform is not set");
local interval = module:get_option_number("quarn_notices_interval", 0.1);
local max_batch = 1024;  -- the platform keeps no more
local max_value = 1024;
local sys_ns = "urn:quarn:messenger:sys";
local stopped = false;

local function deliver(notice)
	if type(notice) ~= "table" or type(notice.to) ~= "string" or type(notice.type) ~= "string" then return; end
	local user, server, resource = jid_split(notice.to);
	if not user or server ~= host or resource then return; end
	local message = st.message({ from = host; to = user .. "@" .. host; type = "headline" })
		:tag("sys", { xmlns = sys_ns; type = notice.type });
	if type(notice.fields) == "table" then
		for name, value in pairs(notice.fields) do
			if type(name) == "string" and (type(value) == "string" or type(value) == "number") then
				message:tag("field", { name = name }):text(tostring(value):sub(1, max_value)):up();
			end
		end
	end
	module:send(message);
end

local poll;

local function answered(body, code)
	if code == 200 then
		local reply = json.decode(body or "");
		if type(reply) == "table" and tostring(reply.result) == "0" and type(reply.value) == "table" then
			for i = 1, math.min(#reply.value, max_batch) do
				deliver(reply.value[i]);
			end
		end
	end
	if not stopped then
		module:add_timer(interval, poll);
	end
end

poll = function()
	if stopped then return; end
	http.request(platform .. "/msg/v1.0/xmpp/notices", {
		method = "POST";
		body = http.formencode({ server = host });
		headers = { ["Content-Type"] = "application/x-www-form-urlencoded" };
	}, answered);
end

function module.load()
	module:add_timer(interval, poll);
end

function module.unload()
	stopped = true;
end
