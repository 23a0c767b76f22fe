// Until the pages exist: hold the event stream open so the host knows a page is connected.
const token = new URLSearchParams(location.hash.slice(1)).get("token") ?? "";
const status = document.getElementById("status");
const events = new EventSource(`/__telvora/events?token=${encodeURIComponent(token)}`);
events.onopen = () => {
  status.textContent = "Connected to the host.";
  console.info(status.textContent);
};
events.onerror = () => { status.textContent = "Not connected to the host."; };
